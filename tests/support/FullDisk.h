// FullDisk: while it lives, this process cannot make any file longer than one byte, so every write that
// grows a file fails as on a full disk (a file-size limit, which holds for root too). Empty() lifts it
// early. Owned by the test.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace dd {

class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = _saved;
        tiny.rlim_cur = 1;
        _full = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FullDisk() { Empty(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void Empty() {
        if (!_full) return;
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _handler);
        _full = false;
    }
    bool full() const { return _full; }

private:
    rlimit _saved{};
    void (*_handler)(int) = nullptr;
    bool _full = false;
};

}  // namespace dd
