// The start-up object: what the framework needs before and after the application proper exists
// (module handle, message module, application name, maker code, language).
#pragma once

#include "framework/platform/core/Handles.h"
#include "framework/platform/core/Win.h"

#include <memory>
#include <optional>
#include <string>

namespace vsk {

struct StartUpResources {
  HINSTANCE instanceHandle = nullptr;
  HMODULE messageModule = nullptr;  // searched before the program's own string table
  std::string applicationName;
};

// A loaded language module. This program loads none; the owner frees a held handle unless it is
// only borrowed.
struct LanguageModule {
  ModuleHandle module;
  bool borrowed = false;
  std::string name;
  std::string path;

  LanguageModule() = default;
  LanguageModule(const LanguageModule&) = delete;
  LanguageModule& operator=(const LanguageModule&) = delete;
  ~LanguageModule() {
    if (borrowed) module.release();
  }
};

class StartUp {
 public:
  StartUp(const char* makerCode, const char* applicationName);
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  // Slot order of the virtual operations: destructor, programPath, languageSuffix, initialise,
  // finishOk.
  virtual ~StartUp();
  virtual std::string programPath() const = 0;
  virtual std::string languageSuffix() const;
  virtual bool initialise() = 0;
  virtual bool finishOk() = 0;

  HINSTANCE instanceHandle() const { return resources->instanceHandle; }
  void setInstanceHandle(HINSTANCE handle) { resources->instanceHandle = handle; }
  // The message module when one is set, otherwise the program's instance.
  HMODULE messageModuleHandle() const;
  const std::string& applicationName() const { return resources->applicationName; }

 private:
  std::unique_ptr<StartUpResources> resources;
  LanguageModule languageModule;
};

// The first start-up object made; cleared when that object goes.
extern StartUp* currentStartUp;

// The maker code that composed messages put before message numbers: at most 11 characters.
constexpr std::size_t MakerCodeSize = 12;
extern char makerCode[MakerCodeSize];

bool hasStartUp();

// The user-interface language key: the primary language with sub-language 2, except for Chinese,
// whose sub-languages select the traditional (0x404) or simplified (0x804) key. Computed once.
unsigned userInterfaceLanguage();
unsigned languageKeyFor(LANGID language);

// The two-letter suffix of a language key, or none for a language outside the table.
std::optional<std::string> languageSuffixFor(unsigned key);

}  // namespace vsk
