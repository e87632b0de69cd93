// Fuzz target: the files of the data folder. The first byte picks the file, the rest is its text: the
// stand-ins' settings, the scheduled notifications and the maker's preferences are read as at start;
// store values are a run of writes to the progress store, which must all read back after reopening it.
#include <map>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "platform/sdk/LocalNotificationsStandIn.h"
#include "platform/sdk/PlatformBridgeStandIn.h"
#include "platform/sdk/SdkSettings.h"

namespace dd::fuzz {
namespace {

// Reads bytes off the front of the input; past its end every read is 0 or empty.
struct Reader {
    const uint8_t* data;
    size_t size;
    uint8_t Byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::string Text(size_t most) {
        const size_t n = std::min<size_t>(Byte() % (most + 1), size);
        std::string text(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return text;
    }
};

// Up to 16 writes (an integer, a text or a delete) over eight keys, then the store is reopened: it must
// hold exactly what the writes left.
void StoreValues(Reader in, const std::filesystem::path& file) {
    std::map<std::string, std::string> expected;
    {
        auto store = PrefsStore::Open(file);
        for (int op = 0; op < 16 && in.size > 0; ++op) {
            const uint8_t kind = in.Byte();
            const std::string key = "key" + std::to_string(kind / 3 % 8);
            if (kind % 3 == 0) {
                int32_t value = 0;
                for (int i = 0; i < 4; ++i)
                    value = static_cast<int32_t>((static_cast<uint32_t>(value) << 8) | in.Byte());
                store->SetInt(key, value);
                expected[key] = std::to_string(value);
            } else if (kind % 3 == 1) {
                const std::string value = in.Text(64);
                store->SetString(key, value);
                expected[key] = value;
            } else {
                store->DeleteKey(key);
                expected.erase(key);
            }
        }
    }
    auto reopened = PrefsStore::Open(file);
    for (int k = 0; k < 8; ++k) {
        const std::string key = "key" + std::to_string(k);
        const auto it = expected.find(key);
        const std::optional<std::string> want = it == expected.end() ? std::nullopt : std::optional(it->second);
        if (reopened->ValueText(key) != want) __builtin_trap();  // a write the store acknowledged is lost
    }
}

}  // namespace

int DataFiles(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path folder = Scratch() / "data";
    std::filesystem::remove_all(folder);
    const uint8_t kind = data[0] % 4;
    ++data;
    --size;
    switch (kind) {
        case 0: {
            WriteBytes(folder / "sdk-settings.json", data, size);
            SdkSettings settings;
            settings.Load(folder / "sdk-settings.json");
            break;
        }
        case 1: {
            WriteBytes(folder / "notifications.json", data, size);
            LocalNotificationsStandIn notifications(folder / "notifications.json");
            MainThreadQueue::Clear();  // its deliveries point into it
            break;
        }
        case 2: {
            WriteBytes(folder / "maker-prefs.json", data, size);
            PlatformBridgeStandIn bridge(folder / "maker-prefs.json");
            break;
        }
        default:
            std::filesystem::create_directories(folder);
            StoreValues({data, size}, folder / "prefs.db");
            break;
    }
    return 0;
}

}  // namespace dd::fuzz

DD_FUZZ_TARGET(DataFiles)
