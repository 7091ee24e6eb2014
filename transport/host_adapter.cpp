#include "transport/host_adapter.h"

#include "transport/network_adapters.h"

namespace netlark {

MacAddress readHostAdapterAddress() {
    // Of several usable adapters the last one listed is taken, so every run
    // on a machine carries the same address.
    MacAddress address{};
    for (const NetworkAdapter& adapter : networkAdapters()) {
        if (!adapter.loopback && adapter.mac != MacAddress{}) {
            address = adapter.mac;
        }
    }
    return address;
}

} // namespace netlark
