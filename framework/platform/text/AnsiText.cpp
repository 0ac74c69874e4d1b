#include "framework/platform/text/AnsiText.h"

#include "framework/platform/core/Win.h"

#include <limits>

namespace vsk {

namespace {

// Conversion to UTF-8 (a possible ANSI code page since Windows 10 1903) takes neither
// WC_NO_BEST_FIT_CHARS nor a default character, and is exact for every valid UTF-16 text: only
// an unpaired surrogate has no form, and WC_ERR_INVALID_CHARS makes the call fail on it.
bool ansiIsUtf8() { return GetACP() == CP_UTF8; }

// The exact ANSI form of at most INT_MAX units, or none.
std::optional<std::string> convertExactly(std::wstring_view text) {
  if (text.empty()) return std::string();
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int units = static_cast<int>(text.size());
  const bool utf8 = ansiIsUtf8();
  // WC_ERR_INVALID_CHARS is documented for CP_UTF8 itself, so that code page is named.
  const UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = utf8 ? nullptr : &usedDefault;
  int size =
      WideCharToMultiByte(codePage, flags, text.data(), units, nullptr, 0, nullptr, usedDefaultOut);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string result(static_cast<std::size_t>(size), '\0');
  int written = WideCharToMultiByte(codePage, flags, text.data(), units, result.data(), size,
                                    nullptr, usedDefaultOut);
  if (written != size || usedDefault) return std::nullopt;
  return result;
}

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<std::string> exactAnsi(std::wstring_view text) { return convertExactly(text); }

std::string ansiMarkingInexact(std::wstring_view text) {
  if (auto whole = convertExactly(text)) return *whole;
  // Character by character (a surrogate pair is one character), so that a character without an
  // exact form costs only itself; the code page has no shift states, so the bytes are those of
  // the whole conversion.
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length =
        isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
    if (auto one = convertExactly(text.substr(i, length)))
      result += *one;
    else
      result += '?';
    i += length;
  }
  return result;
}

std::optional<std::wstring> wideFromAnsi(std::string_view text) {
  if (text.empty()) return std::wstring();
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int bytes = static_cast<int>(text.size());
  // Without MB_ERR_INVALID_CHARS a byte sequence the code page does not define becomes the code
  // page's default character (U+30FB under 932, seen under Wine), which names another file.
  int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), bytes, nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::wstring result(static_cast<std::size_t>(units), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), bytes, result.data(), units) !=
      units)
    return std::nullopt;
  return result;
}

std::string processCommandLine() {
  const wchar_t* commandLine = GetCommandLineW();
  return commandLine != nullptr ? ansiMarkingInexact(commandLine) : std::string();
}

}  // namespace vsk
