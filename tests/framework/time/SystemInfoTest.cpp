#include "framework/time/SystemInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::array<std::uint8_t, 16>;

struct AddressRow {
  const char* what;
  std::vector<std::uint8_t> input;
  Bytes bytes;
  std::uint32_t families;
};

const Bytes loopback = {0x7F, 0, 0, 1};

TEST(SystemInfoTest, SetBytesNormalisesLoopbackAndKeepsOtherAddresses) {
  const Bytes other6 = {0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x42};
  const Bytes mapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x7F, 0, 0, 1};
  const AddressRow rows[] = {
      {"IPv4 192.168.1.5", {192, 168, 1, 5}, {192, 168, 1, 5}, vsk::AddressIPv4},
      {"IPv4 127.1.2.3 is loopback", {127, 1, 2, 3}, loopback, 12},
      {"IPv4 127.0.0.1", {127, 0, 0, 1}, loopback, 12},
      {"IPv4 0.0.0.0", {0, 0, 0, 0}, {}, vsk::AddressIPv4},
      {"IPv6 ::1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, loopback, 12},
      {"127.0.0.1 padded to 16", {127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, loopback, 12},
      {"IPv6 2001:db8::42", {other6.begin(), other6.end()}, other6, vsk::AddressIPv6},
      {"IPv6 ::ffff:127.0.0.1 is copied", {mapped.begin(), mapped.end()}, mapped, vsk::AddressIPv6},
      {"127.1.0.0 padded to 16 is copied",
       {127, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {127, 1},
       vsk::AddressIPv6},
  };
  for (const AddressRow& row : rows) {
    SCOPED_TRACE(row.what);
    vsk::NetAddress address;
    address.setBytes(std::vector<std::uint8_t>{10, 0, 0, 9}.data(), 4);
    address.text.assign(3, 'o');
    EXPECT_TRUE(address.setBytes(row.input.data(), row.input.size()));
    EXPECT_EQ(address.bytes, row.bytes);
    EXPECT_EQ(address.families, row.families);
    EXPECT_EQ(address.text, "");
  }
}

TEST(SystemInfoTest, SetBytesOfAnotherLengthChangesNothing) {
  const std::uint8_t six[6] = {192, 168, 1, 5, 7, 8};
  for (std::size_t length : {std::size_t{0}, std::size_t{6}, std::size_t{15}, std::size_t{17}}) {
    SCOPED_TRACE(length);
    vsk::NetAddress address;
    const std::uint8_t start[4] = {10, 1, 2, 3};
    address.setBytes(start, 4);
    address.text.assign(4, 'k');
    EXPECT_FALSE(address.setBytes(six, length));
    EXPECT_EQ(address.bytes, (Bytes{10, 1, 2, 3}));
    EXPECT_EQ(address.families, vsk::AddressIPv4);
    EXPECT_EQ(address.text, "kkkk");
  }
}

TEST(SystemInfoTest, NewAddressIsLoopbackAndClearEmptiesIt) {
  vsk::NetAddress address;
  EXPECT_EQ(address.bytes, loopback);
  EXPECT_EQ(address.families, 12u);
  address.text.assign(1, 'x');
  address.clear();
  EXPECT_EQ(address.bytes, Bytes{});
  EXPECT_EQ(address.families, 0u);
  EXPECT_EQ(address.text, "");
}

TEST(SystemInfoTest, NewRecordHasNoAddressAndTheFirstStaysCurrent) {
  vsk::SystemInfoImpl* saved = vsk::currentSystemInfo;
  vsk::currentSystemInfo = nullptr;
  {
    vsk::SystemInfoImpl first;
    EXPECT_EQ(first.primaryAddress.bytes, Bytes{});
    EXPECT_EQ(first.primaryAddress.families, 0u);
    EXPECT_TRUE(first.addresses.empty());
    EXPECT_EQ(first.physicalMemory, 0u);
    EXPECT_EQ(first.computerName, "");
    EXPECT_EQ(vsk::currentSystemInfo, &first);
    vsk::SystemInfoImpl second;
    EXPECT_EQ(vsk::currentSystemInfo, &first);
  }
  vsk::currentSystemInfo = saved;
}

}  // namespace
