// The developer screenshot: a file named after the local time, under the working folder.
#include "transitions/ScreenShot.h"

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/ScreenCapture.h"

namespace dd {

// On the frame of a press, makes the folder, builds a name from the local time and requests the
// capture, logging the path only if that call reports success.
void ScreenShot::Update() {
    if (!Input::GetPrimaryPointerDown()) return;
    const std::filesystem::path folder = "Assets/Screenshots/";
    std::error_code ec;
    // The error_code form reports a failure through ec instead of throwing out of Update.
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp is 19 characters plus the terminator, which fits in 32.
    std::strftime(stamp, sizeof stamp, "%d-%m-%Y-%H-%M-%S", &local);
    const std::string name = std::string("Screenshot_") + stamp + ".png";
    if (ScreenCapture::CaptureScreenshot(folder / name, 2)) Log::Write("Assets/Screenshots/" + name);
}

void ScreenShot::Describe(TypeRegistry& registry) { registry.Component<ScreenShot>("ScreenShot"); }

}  // namespace dd
