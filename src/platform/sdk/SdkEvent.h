// SdkEvent<Args...>: a notification of an outside service that handlers connect to, as the services' own
// callback lists work: every handler connected runs on each Emit, a handler connected twice runs twice. It is a
// Signal passing its arguments by const reference, so it may be emitted from any thread.
#pragma once

#include "platform/engine/base/Signal.h"

namespace dd {

template <class... Args>
using SdkEvent = Signal<const Args&...>;

}  // namespace dd
