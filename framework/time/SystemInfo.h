// The process-wide record of system information, a start-up singleton. This program creates it
// empty; nothing here fills or reads the addresses or the further data.
#pragma once

#include "framework/app/AutoInit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vsk {

// Flags of NetAddress::families. The loopback address carries both.
enum AddressFamily : std::uint32_t {
  AddressIPv4 = 4,
  AddressIPv6 = 8,
};

struct NetAddress {
  // The loopback address 127.0.0.1.
  NetAddress();

  // Takes an address of 4 bytes (IPv4) or 16 bytes (IPv6) in network byte order. Any 127.x.y.z,
  // ::1 and 127.0.0.1 padded to 16 bytes all become the loopback. Another length returns false
  // and leaves the record as it was.
  bool setBytes(const void* data, std::size_t length);
  void clear();

  std::array<std::uint8_t, 16> bytes{};  // an IPv4 address fills the first four
  std::string text;
  std::uint32_t families = 0;  // 0: no address
};

class SystemInfoImpl {
 public:
  // Starts with no address at all; the first one made becomes currentSystemInfo.
  SystemInfoImpl();
  SystemInfoImpl(const SystemInfoImpl&) = delete;
  SystemInfoImpl& operator=(const SystemInfoImpl&) = delete;
  ~SystemInfoImpl();

  NetAddress primaryAddress;
  std::vector<std::unique_ptr<NetAddress>> addresses;
  // Room for data about the machine; this program leaves it all zero and empty.
  std::uint64_t physicalMemory = 0;
  std::uint64_t availableMemory = 0;
  std::uint32_t processorCount = 0;
  std::string computerName;
  std::string userName;
  std::uint32_t systemVersion = 0;
};

// The first SystemInfoImpl made. Never cleared: it must not be used after the teardown.
extern SystemInfoImpl* currentSystemInfo;

// The on-demand holder, constant-initialised and never registered. Nothing in this program takes
// the record from it; the registered holder is made among the start-up objects.
extern AutoInit<SystemInfoImpl> systemInfoHolder;

}  // namespace vsk
