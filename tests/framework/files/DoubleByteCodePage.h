// The fixture of the tests that hold in code page 932 only, where a character can be two bytes and
// its trail byte 0x5C or an ASCII letter. They run in the native build (whose stand-in has the
// lead bytes of 932) and in the Wine run started in a Japanese locale; elsewhere they skip, or fail
// when that run finds another code page.
#pragma once

#include "tests/framework/files/AnsiCodePage.h"

#include <gtest/gtest.h>

namespace testing_support {

// The characters of the tests, in code page 932.
inline constexpr const char* So = "\x83\x5C";                         // "ソ": trail byte 0x5C
inline constexpr const char* Hyou = "\x95\x5C";                       // "表": trail byte 0x5C
inline constexpr const char* Yoteihyou = "\x97\x5C\x92\xE8\x95\x5C";  // "予定表"
inline constexpr const char* A = "\x83\x41";                          // "ア": trail byte 'A'
inline constexpr const char* Di = "\x83\x61";                         // "ヂ": trail byte 'a'

class DoubleByteCodePage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ansiCodePageIs932()) return;
    if (codePage932Required()) FAIL() << "this run needs ANSI code page 932";
    GTEST_SKIP() << "rows of ANSI code page 932";
  }
};

}  // namespace testing_support
