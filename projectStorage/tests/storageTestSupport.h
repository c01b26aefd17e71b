// Test support: scratch files, trees built from C++ initialisers, the
// comparison of trees, and xmllint as the oracle of the written documents.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/scratchFolder.h"
#include "projectStorage/storage/listStorage.h"
#include "projectStorage/storage/mapStorage.h"
#include "projectStorage/storage/setStorage.h"
#include "projectStorage/storage/valueStorage.h"
#include "projectStorage/storage/xmlIn.h"
#include "projectStorage/storage/xmlOut.h"
#include "runtime/kernel/runTimeError.h"

namespace storage::testing {

using zrk::platform::testing::ScratchFolder;

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The text form of a host path, as the library takes file names.
inline std::u16string textName(const std::string& path) { return zrk::path::fromHostPath(path); }

// What the call raises: the exception, or one of kind "(returned)" when it
// returns; the run time's error, or one of code 0.
template <typename Call>
zrk::Exception exceptionOf(Call call) {
  try {
    call();
  } catch (const zrk::Exception& e) {
    return e;
  }
  return zrk::Exception(u"(returned)");
}

template <typename Call>
ZRK::Kernel::RunTimeErrorException runTimeErrorOf(Call call) {
  try {
    call();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    return e;
  }
  return ZRK::Kernel::RunTimeErrorException(0, u"");
}

// The extra value "Arguments" of what the call raises: the message of the
// internal exception and of the factories' exceptions.
template <typename Call>
std::u16string argumentsOf(Call call) {
  return std::u16string(exceptionOf(call).extra(u"Arguments").value_or(u"(none)"));
}

// Trees written as C++ initialisers.
inline valueStoragePtr value(std::u16string text) { return valueStorage::create(std::move(text)); }

inline mapStoragePtr map(std::initializer_list<std::pair<std::u16string, storagePtr>> children) {
  auto node = mapStorage::_new();
  for (const auto& [key, child] : children) node->set(key, child);
  return node;
}

inline listStoragePtr list(std::initializer_list<storagePtr> elements) {
  auto node = listStorage::_new();
  for (const auto& element : elements) node->insert(element);
  return node;
}

inline setStoragePtr set(std::u16string keyName, std::initializer_list<storagePtr> members) {
  auto node = setStorage::_new(std::move(keyName));
  for (const auto& member : members) node->insertStorage(member);
  return node;
}

// The tree as its string form, unpruned: the message of a failed
// comparison.
inline std::string shown(storage& tree) { return zrk::toUtf8Lossy(xmlOut::_saveIntoString(u"tree", tree, false)); }

// Equal: the same shape, keys and texts, compared exactly.
inline ::testing::AssertionResult sameTree(storage& expected, storage& actual) {
  if (expected.tryMatchStorage(actual, compareOrdinal)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected\n" << shown(expected) << "\ngot\n" << shown(actual);
}

// xmllint, the oracle of every document the tests save (scripts/setup
// installs it with libxml2-utils), finds the file well formed.
inline ::testing::AssertionResult xmllintAccepts(const std::string& path) {
  int status = std::system(("xmllint --noout '" + path + "'").c_str());
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint --noout " << path << " gives status " << status;
}

// A string form (UTF-16, as registry values and export texts hold it)
// passes xmllint: written to path as UTF-16LE after a byte order mark.
inline ::testing::AssertionResult xmllintAcceptsText(const std::string& path, std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  writeBytes(path, bytes);
  return xmllintAccepts(path);
}

// A saved document passes xmllint and reads back as the tree written (as
// pruned when it was written).
inline ::testing::AssertionResult readsBack(const std::string& path, storage& tree) {
  if (auto lint = xmllintAccepts(path); !lint) return lint;
  auto document = xmlIn::_tryLoad(zrk::path::fromHostPath(path));
  if (!document) return ::testing::AssertionFailure() << path << " is refused";
  return sameTree(tree, *document->second);
}

}  // namespace storage::testing
