#include "framework/time/SystemInfo.h"

#include <algorithm>
#include <cstring>

namespace vsk {

SystemInfoImpl* currentSystemInfo = nullptr;

constinit AutoInit<SystemInfoImpl> systemInfoHolder;

namespace {

constexpr std::uint8_t ipv4Loopback[4] = {0x7F, 0x00, 0x00, 0x01};
constexpr std::uint8_t ipv6Loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
constexpr std::uint8_t ipv4LoopbackPadded[16] = {0x7F, 0x00, 0x00, 0x01};

}  // namespace

NetAddress::NetAddress() { setBytes(ipv4Loopback, sizeof ipv4Loopback); }

void NetAddress::clear() {
  bytes.fill(0);
  text.clear();
  families = 0;
}

bool NetAddress::setBytes(const void* data, std::size_t length) {
  if (length != 4 && length != 16) return false;
  clear();
  const auto* in = static_cast<const std::uint8_t*>(data);
  bool loopback = length == 4 ? in[0] == 0x7F
                              : std::memcmp(in, ipv6Loopback, 16) == 0 ||
                                    std::memcmp(in, ipv4LoopbackPadded, 16) == 0;
  if (loopback) {
    std::copy(std::begin(ipv4Loopback), std::end(ipv4Loopback), bytes.begin());
    families = AddressIPv4 | AddressIPv6;
  } else {
    std::copy(in, in + length, bytes.begin());
    families = length == 4 ? AddressIPv4 : AddressIPv6;
  }
  return true;
}

SystemInfoImpl::SystemInfoImpl() {
  primaryAddress.clear();
  if (currentSystemInfo == nullptr) currentSystemInfo = this;
}

SystemInfoImpl::~SystemInfoImpl() = default;

}  // namespace vsk
