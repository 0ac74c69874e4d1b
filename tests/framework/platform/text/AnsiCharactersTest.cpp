// The character scan at the edges of code page 932's lead-byte ranges (0x81 to 0x9F, 0xE0 to
// 0xFC): the first and last byte of each range start a two-byte character, the bytes just outside
// do not, and a lead byte that ends the text is a character of one byte, never read past. In the
// Wine run these rows check the ranges the system gives (LeadBytes.cpp); the native build has a
// stand-in of its own.
#include "framework/platform/text/AnsiCharacters.h"
#include "tests/framework/files/DoubleByteCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::DoubleByteCodePage;

TEST_F(DoubleByteCodePage, LeadByteRangesStartAndEndWhereTheCodePageSays) {
  struct Row {
    unsigned char byte;
    std::size_t length;  // of the character it starts before "A"
  };
  const Row rows[] = {
      {0x80, 1}, {0x81, 2}, {0x9F, 2}, {0xA0, 1}, {0xDF, 1}, {0xE0, 2}, {0xFC, 2}, {0xFD, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("byte " + std::to_string(row.byte));
    const char byte = static_cast<char>(row.byte);
    const std::string text = {byte, 'A'};
    EXPECT_EQ(vsk::characterLength(text, 0), row.length);
    // At the end of the text the same byte is one character, whatever it is.
    const std::string cut = {'x', byte};
    EXPECT_EQ(vsk::characterLength(cut, 1), 1u);
    EXPECT_EQ(vsk::nextCharacter(cut, 1), cut.size());
  }
}

}  // namespace
