#include "transport/network_adapters.h"

// winsock.h brings winsock2.h, which the system's other network headers
// need before them.
#include "transport/windows/winsock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iphlpapi.h>
#include <vector>
#include <ws2tcpip.h>

namespace netlark {

namespace {

std::string utf8(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

Ipv4Address maskOfPrefix(unsigned prefixLength) {
    const std::uint32_t bits =
        prefixLength == 0 ? 0 : ~std::uint32_t{0} << (32 - std::min(prefixLength, 32u));
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

std::vector<AdapterAddress> ipv4Of(const IP_ADAPTER_ADDRESSES& listed) {
    std::vector<AdapterAddress> addresses;
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = listed.FirstUnicastAddress; unicast != nullptr;
         unicast = unicast->Next) {
        const SOCKADDR* address = unicast->Address.lpSockaddr;
        if (address == nullptr || address->sa_family != AF_INET) {
            continue;
        }
        AdapterAddress& added = addresses.emplace_back();
        std::memcpy(added.address.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr,
                    added.address.size());
        added.netmask = maskOfPrefix(unicast->OnLinkPrefixLength);
    }
    return addresses;
}

NetworkAdapter adapterOf(const IP_ADAPTER_ADDRESSES& listed) {
    NetworkAdapter adapter;
    // IfIndex is the adapter's IPv4 index, the one a received datagram
    // names; an adapter without IPv4 has only its IPv6 one.
    adapter.index = listed.IfIndex != 0 ? listed.IfIndex : listed.Ipv6IfIndex;
    adapter.name = utf8(listed.FriendlyName);
    if (listed.PhysicalAddressLength == adapter.mac.size()) {
        std::copy_n(listed.PhysicalAddress, adapter.mac.size(), adapter.mac.begin());
    }
    adapter.up = listed.OperStatus == IfOperStatusUp;
    adapter.loopback = listed.IfType == IF_TYPE_SOFTWARE_LOOPBACK;
    // Windows has no broadcast flag: every adapter broadcasts but loopback
    // and the point-to-point kinds.
    adapter.broadcast =
        !adapter.loopback && listed.IfType != IF_TYPE_PPP && listed.IfType != IF_TYPE_TUNNEL;
    adapter.ipv4 = ipv4Of(listed);
    return adapter;
}

} // namespace

std::vector<NetworkAdapter> networkAdapters() {
    constexpr ULONG FLAGS =
        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    // The list may grow between asking for its size and reading it, so a few
    // tries; 16 KiB holds a usual machine's at the first.
    ULONG size = 16 * 1024;
    std::vector<std::uint64_t> buffer; // 8-byte alignment, as the list needs
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size / sizeof(std::uint64_t) + 1);
        result =
            ::GetAdaptersAddresses(AF_UNSPEC, FLAGS, nullptr,
                                   reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<NetworkAdapter> adapters;
    if (result != NO_ERROR) {
        return adapters;
    }
    for (const auto* listed = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
         listed != nullptr; listed = listed->Next) {
        adapters.push_back(adapterOf(*listed));
    }
    return adapters;
}

} // namespace netlark
