//===- ControlCanonicalizationTest.cpp - The patterns the README lists ----===//
//
// The README's table of canonicalization patterns names exactly the patterns
// that the registered operations hand to the canonicalizer, by the debug
// names that `-canonicalize='disable-patterns=...'` matches.
//
//===----------------------------------------------------------------------===//

#include "NexilTest.h"
#include "orvex/comb/Comb.h"
#include "orvex/fsm/FSM.h"
#include "orvex/hw/HW.h"

#include "mlir/IR/PatternMatch.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/MemoryBuffer.h"

#include <map>
#include <set>
#include <string>

using namespace mlir;
using namespace orvex::nexil;

namespace {

/// The heading of the README's section and the shape of one row of its
/// table: "| `Name` | before => after | condition |".
constexpr llvm::StringLiteral kSection = "## What `-canonicalize` does";
constexpr llvm::StringLiteral kRowStart = "| `";

/// The pattern names of the table rows in the README's section, with the
/// row's line number; empty when the section is missing.
std::map<std::string, unsigned> readListedPatterns(StringRef readme) {
  std::map<std::string, unsigned> listed;
  bool inSection = false;
  unsigned lineNumber = 0;
  for (StringRef rest = readme; !rest.empty();) {
    auto [line, tail] = rest.split('\n');
    rest = tail;
    ++lineNumber;
    if (line.starts_with("#")) {
      inSection = line.rtrim() == kSection;
      continue;
    }
    if (!inSection || !line.starts_with(kRowStart))
      continue;
    StringRef name = line.drop_front(kRowStart.size()).split('`').first;
    listed.emplace(name.str(), lineNumber);
  }
  return listed;
}

TEST_F(NexilTest, ReadmeListsEveryRegisteredPattern) {
  context.loadDialect<orvex::hw::HWDialect, orvex::comb::CombDialect,
                      orvex::fsm::FSMDialect>();

  // Every pattern of every operation, by debug name (a pattern without one
  // is given its class name when it is added), with the operations that
  // register it.
  std::map<std::string, std::set<std::string>> registered;
  for (RegisteredOperationName name : context.getRegisteredOperations()) {
    RewritePatternSet patterns(&context);
    name.getCanonicalizationPatterns(patterns, &context);
    for (const std::unique_ptr<RewritePattern> &pattern :
         patterns.getNativePatterns())
      registered[pattern->getDebugName().str()].insert(
          name.getStringRef().str());
  }
  ASSERT_FALSE(registered.empty());

  llvm::ErrorOr<std::unique_ptr<llvm::MemoryBuffer>> readme =
      llvm::MemoryBuffer::getFile(NEXIL_README_PATH);
  ASSERT_TRUE(readme) << "cannot read " << NEXIL_README_PATH;
  std::map<std::string, unsigned> listed =
      readListedPatterns((*readme)->getBuffer());
  ASSERT_FALSE(listed.empty()) << NEXIL_README_PATH << " has no table under \""
                               << kSection.str() << "\"";

  for (const auto &[pattern, ops] : registered) {
    std::string opNames;
    for (const std::string &op : ops)
      opNames += " " + op;
    // Without a debug name of its own a pattern is given its class name,
    // which for a class template ("InlineNestedSequence<orvex::nexil::SeqOp>")
    // is no name for the table.
    EXPECT_TRUE(llvm::all_of(
        pattern, [](char c) { return llvm::isAlnum(c) || c == '_'; }))
        << "pattern `" << pattern << "` (of" << opNames
        << ") has no debug name of its own";
    EXPECT_TRUE(listed.count(pattern))
        << "pattern `" << pattern << "` (of" << opNames << ") is missing from "
        << NEXIL_README_PATH;
  }
  for (const auto &[pattern, lineNumber] : listed)
    EXPECT_TRUE(registered.count(pattern))
        << NEXIL_README_PATH << ":" << lineNumber << ": `" << pattern
        << "` is no registered pattern";
}

} // namespace
