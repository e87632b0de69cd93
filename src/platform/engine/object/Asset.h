// Asset: shared data loaded once from the content folder by resource path and kept for the whole run
// (materials, sprites, sounds, data records). The resource cache owns assets; fields hold plain pointers.
#pragma once

#include <string>

namespace dd {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // resource path it was loaded from ("Garage/Inventory")
};

}  // namespace dd
