//===- BytecodeHazards.cpp - Bytecode that MLIR's reader would not survive ===//
//
// MLIR's bytecode reader trusts the counts it reads: it sizes tables and
// creates blocks, regions and values for them before it reads what they
// count, so a corrupt count of 2^40 blocks takes all memory or all time.
// Every element it counts takes at least a byte after the count, so a
// count larger than the bytes left is corrupt. The check walks the
// structure of the sections, the IR iteratively, and reads each count that
// MLIR's reader sizes something by; also each use-list order's value index,
// which the reader looks up unchecked.
//
// The reader resolves an attribute or a type by resolving the ones it
// holds, which it names by index; a few levels down it defers them and
// retries the holder once they are resolved. One that holds itself is never
// resolved, and the reader retries it forever. The section of attributes
// and types tells what each holds without resolving any: an element of the
// builtin dialect names what it holds by index, in the layout of MLIR's
// BuiltinDialectBytecode; every other element is text, or is encoded by a
// dialect of its own, which this driver's dialects do not do, so either
// names no element by index.
//
// Where the structure cannot be read, or an operation's location or
// attributes are not a location and a dictionary, the check stops without
// a finding: MLIR's reader fails there too, with its own message.
//
//===----------------------------------------------------------------------===//

#include "BytecodeHazards.h"

#include "mlir/Bytecode/Encoding.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/FormatVariadic.h"
#include "llvm/Support/LogicalResult.h"
#include "llvm/Support/MathExtras.h"

#include <array>
#include <vector>

using namespace nexil_opt;
using llvm::ArrayRef;
using llvm::failed;
using llvm::failure;
using llvm::LogicalResult;
using llvm::StringRef;
using llvm::succeeded;
using llvm::success;
namespace bytecode = mlir::bytecode;
namespace Section = bytecode::Section;
namespace OpEncodingMask = bytecode::OpEncodingMask;

namespace {
/// Reads bytecode as MLIR's reader does, failing where it would read past
/// the end of a section.
class Reader {
public:
  Reader(ArrayRef<uint8_t> data, const uint8_t *file)
      : data(data), file(file) {}

  bool empty() const { return data.empty(); }
  size_t size() const { return data.size(); }
  /// Where the next byte lies in the file.
  size_t offset() const { return data.data() - file; }
  const uint8_t *getFile() const { return file; }
  ArrayRef<uint8_t> getRest() const { return data; }

  LogicalResult readBytes(uint64_t count, ArrayRef<uint8_t> &bytes) {
    if (count > data.size())
      return failure();
    bytes = data.take_front(count);
    data = data.drop_front(count);
    return success();
  }

  LogicalResult readByte(uint8_t &value) {
    ArrayRef<uint8_t> bytes;
    if (failed(readBytes(1, bytes)))
      return failure();
    value = bytes.front();
    return success();
  }

  /// A variable-width integer: the trailing zeros of its first byte are the
  /// count of bytes after it, eight where the first byte is zero.
  LogicalResult readVarInt(uint64_t &value) {
    if (data.empty())
      return failure();
    unsigned size = data.front() ? llvm::countr_zero(data.front()) + 1 : 9;
    ArrayRef<uint8_t> bytes;
    if (failed(readBytes(size, bytes)))
      return failure();
    value = 0;
    for (uint8_t byte : llvm::reverse(bytes.drop_front(size == 9)))
      value = value << 8 | byte;
    if (size != 9)
      value >>= size;
    return success();
  }

  /// A varint whose low bit is a flag.
  LogicalResult readVarIntWithFlag(uint64_t &value, bool &flag) {
    if (failed(readVarInt(value)))
      return failure();
    flag = value & 1;
    value >>= 1;
    return success();
  }

  LogicalResult skipVarInts(uint64_t count) {
    uint64_t value;
    for (uint64_t i = 0; i < count; ++i)
      if (failed(readVarInt(value)))
        return failure();
    return success();
  }

  /// A section: its kind, its length and, where its kind says so, the
  /// alignment of its data, reached with padding.
  LogicalResult readSection(uint8_t &id, Reader &section) {
    uint64_t length;
    if (failed(readByte(id)) || failed(readVarInt(length)))
      return failure();
    if (id & 0x80) {
      id &= 0x7f;
      uint64_t alignment;
      if (failed(readVarInt(alignment)) || !llvm::isPowerOf2_64(alignment))
        return failure();
      uint8_t padding;
      while (reinterpret_cast<uintptr_t>(data.data()) & (alignment - 1))
        if (failed(readByte(padding)))
          return failure();
    }
    ArrayRef<uint8_t> bytes;
    if (failed(readBytes(length, bytes)))
      return failure();
    section = Reader(bytes, file);
    return success();
  }

private:
  ArrayRef<uint8_t> data;
  const uint8_t *file;
};

/// A count read at `offset` of more elements than the `left` bytes after it
/// hold, each of which takes at least one; none for a count they hold.
static std::optional<std::string> describeCount(size_t offset, uint64_t count,
                                                StringRef what, size_t left) {
  if (count <= left)
    return std::nullopt;
  return llvm::formatv("byte {0} of the bytecode counts {1} {2} in the {3} "
                       "bytes left, which MLIR's reader would allocate before "
                       "it fails",
                       offset, count, what, left)
      .str();
}

/// The layouts of the builtin dialect's elements, by their code, up to the
/// last element they hold: `a` an attribute, `t` a type, `v` a varint (a
/// string index or a number), `b` a byte, `n` an attribute named by another
/// one; `*` before one of them a varint count of it.
constexpr std::array<StringRef, 23> kAttributeLayouts = {
    "*a", "*n",  "",   "vt", "a", "a*a", "t", "",  "t",   "t", "aa", "a",
    "*a", "*aa", "aa", "",   "t", "t",   "t", "t", "taa", "a", "a"};
constexpr std::array<StringRef, 21> kTypeLayouts = {
    "",      "", "*t*t", "",     "",   "",  "",   "",  "",    "",     "*vta",
    "a*vta", "", "*vt",  "a*vt", "*t", "t", "at", "t", "*vt", "*b*vt"};

/// The code of an element that is not one of the builtin dialect's, and those
/// of the builtin attributes an operation needs: a dictionary, and its
/// location.
constexpr uint8_t kNoCode = 0xff;
constexpr uint8_t kDictionaryCode = 1;
constexpr std::array<uint8_t, 7> kLocationCodes = {10, 11, 12, 13, 14, 15, 22};

/// The attributes and types of the bytecode, numbered attributes first,
/// each with the elements it holds.
class ElementGraph {
public:
  ElementGraph(uint64_t numAttrs, uint64_t numTypes)
      : numAttrs(numAttrs), numElements(numAttrs + numTypes) {
    heldBegin.reserve(numElements + 1);
  }

  /// Adds the next element, encoded as `data`, by the builtin dialect where
  /// `isBuiltin`; returns its code there, or kNoCode.
  uint8_t add(Reader data, bool isBuiltin) {
    bool isType = heldBegin.size() >= numAttrs;
    heldBegin.push_back(held.size());
    uint64_t code;
    if (!isBuiltin || failed(data.readVarInt(code)))
      return kNoCode;
    ArrayRef<StringRef> layouts =
        isType ? ArrayRef(kTypeLayouts) : ArrayRef(kAttributeLayouts);
    if (code >= layouts.size())
      return kNoCode;
    (void)readLayout(data, layouts[code]);
    return code;
  }

  /// The first element that holds itself, found by a walk along what each
  /// holds, without recursion.
  std::optional<uint64_t> findCycle() {
    heldBegin.push_back(held.size());
    enum State : uint8_t { Unseen, OnPath, Done };
    std::vector<State> states(numElements, Unseen);
    std::vector<std::pair<uint64_t, size_t>> path;
    for (uint64_t root = 0; root < numElements; ++root) {
      if (states[root] != Unseen)
        continue;
      states[root] = OnPath;
      path.push_back({root, heldBegin[root]});
      while (!path.empty()) {
        auto &[element, next] = path.back();
        if (next == heldBegin[element + 1]) {
          states[element] = Done;
          path.pop_back();
          continue;
        }
        uint64_t sub = held[next++];
        if (states[sub] == OnPath)
          return sub;
        if (states[sub] == Unseen) {
          states[sub] = OnPath;
          path.push_back({sub, heldBegin[sub]});
        }
      }
    }
    return std::nullopt;
  }

  /// What an element's layout showed MLIR's reader would not survive.
  std::optional<std::string> hazard;

private:
  /// Reads what `layout` lays out, failing where MLIR's reader would.
  LogicalResult readLayout(Reader &reader, StringRef layout) {
    for (size_t i = 0; i < layout.size(); ++i) {
      uint64_t count = 1;
      size_t offset = reader.offset();
      if (layout[i] == '*' && failed(reader.readVarInt(count)))
        return failure();
      // The builtin dialect's reader reserves room for a list first.
      if ((hazard = describeCount(offset, count, "elements", reader.size())))
        return failure();
      if (layout[i] == '*')
        ++i;
      for (uint64_t j = 0; j < count; ++j)
        if (failed(readItem(reader, layout[i])))
          return failure();
    }
    return success();
  }

  LogicalResult readItem(Reader &reader, char item) {
    uint8_t byte;
    switch (item) {
    case 'a':
      return readHeld(reader, 0, numAttrs);
    case 't':
      return readHeld(reader, numAttrs, numElements);
    case 'n':
      return success(succeeded(readItem(reader, 'a')) &&
                     succeeded(readItem(reader, 'a')));
    case 'b':
      return reader.readByte(byte);
    default:
      return reader.skipVarInts(1);
    }
  }

  /// Reads the index of an element among those numbered from `begin` up to
  /// `end`; MLIR's reader reports one out of range.
  LogicalResult readHeld(Reader &reader, uint64_t begin, uint64_t end) {
    uint64_t index;
    if (failed(reader.readVarInt(index)) || index >= end - begin)
      return failure();
    held.push_back(begin + index);
    return success();
  }

  uint64_t numAttrs;
  uint64_t numElements;
  /// Where the elements each element holds start in `held`.
  std::vector<size_t> heldBegin;
  std::vector<uint64_t> held;
};

/// The walk over the bytecode's sections; a failure ends it, with a hazard
/// where it found one.
class Checker {
public:
  explicit Checker(ArrayRef<uint8_t> bytecode)
      : file(bytecode, bytecode.data()) {}

  std::optional<std::string> run() {
    (void)check();
    return hazard;
  }

private:
  LogicalResult check();
  LogicalResult checkStrings(Reader reader);
  LogicalResult checkDialects(Reader reader);
  LogicalResult checkElements(Reader offsets, Reader elements);
  LogicalResult checkProperties(Reader reader);
  LogicalResult checkIR(Reader reader);
  LogicalResult checkBlockHeader(Reader &reader, uint64_t &numOps);
  LogicalResult checkOp(Reader &reader, uint64_t &numRegions, bool &isIsolated);
  LogicalResult checkRegionHeader(Reader &reader, uint64_t &numBlocks);
  LogicalResult checkUseListOrders(Reader &reader, uint64_t numValues);

  /// Reads a count of `what`, each of which takes at least a byte after it,
  /// and where `flag` is given a flag in its low bit; a count larger than
  /// the bytes left is a hazard.
  LogicalResult readCount(Reader &reader, StringRef what, uint64_t &count,
                          bool *flag = nullptr) {
    size_t offset = reader.offset();
    if (failed(reader.readVarInt(count)))
      return failure();
    if (flag) {
      *flag = count & 1;
      count >>= 1;
    }
    return checkCount(offset, count, what, reader.size());
  }

  LogicalResult checkCount(size_t offset, uint64_t count, StringRef what,
                           size_t left) {
    hazard = describeCount(offset, count, what, left);
    return failure(hazard.has_value());
  }

  Reader file;
  uint64_t version = 0;
  std::vector<StringRef> strings;
  llvm::SmallVector<bool> isBuiltinDialect;
  std::optional<std::string> hazard;
  /// The builtin code of each attribute, or kNoCode.
  std::vector<uint8_t> attrCodes;
};
} // namespace

/// The sections of bytecode, by kind.
using Sections = std::array<std::optional<Reader>, Section::kNumSections>;

/// Reads the magic number, the version and the producer's name of `file`,
/// then its sections, each kind at most once.
static LogicalResult readSections(Reader file, uint64_t &version,
                                  Sections &sections) {
  ArrayRef<uint8_t> magic;
  if (failed(file.readBytes(4, magic)) || failed(file.readVarInt(version)))
    return failure();
  for (uint8_t byte = 1; byte;)
    if (failed(file.readByte(byte)))
      return failure();
  while (!file.empty()) {
    uint8_t id;
    Reader section = file;
    if (failed(file.readSection(id, section)) || id >= Section::kNumSections ||
        sections[id])
      return failure();
    sections[id] = section;
  }
  return success();
}

LogicalResult Checker::check() {
  Sections sections;
  if (failed(readSections(file, version, sections)))
    return failure();
  if (!sections[Section::kString] || !sections[Section::kDialect] ||
      !sections[Section::kAttrType] || !sections[Section::kAttrTypeOffset] ||
      !sections[Section::kIR])
    return failure();
  if (failed(checkStrings(*sections[Section::kString])) ||
      failed(checkDialects(*sections[Section::kDialect])) ||
      failed(checkElements(*sections[Section::kAttrTypeOffset],
                           *sections[Section::kAttrType])) ||
      (sections[Section::kProperties] &&
       failed(checkProperties(*sections[Section::kProperties]))))
    return failure();
  return checkIR(*sections[Section::kIR]);
}

/// The string section: the count of strings, their sizes with a NUL each,
/// last first, and the strings, the last at the section's end.
LogicalResult Checker::checkStrings(Reader reader) {
  uint64_t count;
  if (failed(readCount(reader, "strings", count)))
    return failure();
  ArrayRef<uint8_t> data = reader.getRest();
  size_t end = data.size();
  strings.resize(count);
  for (StringRef &string : llvm::reverse(strings)) {
    uint64_t size;
    if (failed(reader.readVarInt(size)) || size == 0 || size > end)
      return failure();
    end -= size;
    string =
        StringRef(reinterpret_cast<const char *>(data.data()) + end, size - 1);
  }
  return success();
}

/// The dialect section: the count of dialects, each a string index with
/// whether a section of its version follows; then the count of operation
/// names, and the names.
LogicalResult Checker::checkDialects(Reader reader) {
  uint64_t count;
  if (failed(readCount(reader, "dialects", count)))
    return failure();
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t name;
    bool hasVersion = false;
    if (version >= bytecode::kDialectVersioning
            ? failed(reader.readVarIntWithFlag(name, hasVersion))
            : failed(reader.readVarInt(name)))
      return failure();
    if (name >= strings.size())
      return failure();
    isBuiltinDialect.push_back(strings[name] == "builtin");
    uint8_t id;
    Reader versionSection = file;
    if (hasVersion && failed(reader.readSection(id, versionSection)))
      return failure();
  }
  uint64_t numOpNames;
  return version >= bytecode::kElideUnknownBlockArgLocation
             ? readCount(reader, "operation names", numOpNames)
             : success();
}

/// The attributes and types, each where the offset section says it is:
/// their counts, then groups of a dialect, a count and each element's size,
/// with whether the dialect encodes it. MLIR's reader stores a group's
/// elements without checking its count against theirs.
LogicalResult Checker::checkElements(Reader offsets, Reader elements) {
  uint64_t numAttrs, numTypes;
  size_t offset = offsets.offset();
  if (failed(readCount(offsets, "attributes", numAttrs)) ||
      failed(offsets.readVarInt(numTypes)) ||
      failed(checkCount(offset, numTypes, "types", offsets.size() - numAttrs)))
    return failure();
  ElementGraph graph(numAttrs, numTypes);
  uint64_t remaining = numAttrs + numTypes;
  while (remaining) {
    uint64_t dialect, count;
    if (failed(offsets.readVarInt(dialect)) ||
        dialect >= isBuiltinDialect.size() || failed(offsets.readVarInt(count)))
      return failure();
    if (count > remaining) {
      hazard = llvm::formatv("the bytecode lists {0} more attributes and "
                             "types than it counts, which MLIR's reader "
                             "would store past their end",
                             count - remaining)
                   .str();
      return failure();
    }
    remaining -= count;
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t size;
      bool isCustom;
      ArrayRef<uint8_t> data;
      if (failed(offsets.readVarIntWithFlag(size, isCustom)) ||
          failed(elements.readBytes(size, data)))
        return failure();
      uint8_t code = graph.add(Reader(data, file.getFile()),
                               isCustom && isBuiltinDialect[dialect]);
      if ((hazard = graph.hazard))
        return failure();
      if (attrCodes.size() < numAttrs)
        attrCodes.push_back(code);
    }
  }
  std::optional<uint64_t> cycle = graph.findCycle();
  if (!cycle)
    return success();
  bool isType = *cycle >= numAttrs;
  hazard = llvm::formatv("{0} {1} of the bytecode holds itself, which MLIR's "
                         "reader would resolve forever",
                         isType ? "type" : "attribute",
                         isType ? *cycle - numAttrs : *cycle)
               .str();
  return failure();
}

/// The properties section: the count of entries, each a size and its data.
LogicalResult Checker::checkProperties(Reader reader) {
  uint64_t count;
  return readCount(reader, "properties", count);
}

/// A block: the count of its operations, with whether arguments follow:
/// their count and each a type index, with whether a location follows, and
/// whether use-list orders of them follow.
LogicalResult Checker::checkBlockHeader(Reader &reader, uint64_t &numOps) {
  bool hasArgs;
  if (failed(reader.readVarIntWithFlag(numOps, hasArgs)))
    return failure();
  if (!hasArgs)
    return success();
  uint64_t numArgs;
  if (failed(readCount(reader, "block arguments", numArgs)))
    return failure();
  for (uint64_t i = 0; i < numArgs; ++i) {
    uint64_t type;
    bool hasLoc;
    if (failed(reader.readVarIntWithFlag(type, hasLoc)) ||
        (hasLoc && failed(reader.skipVarInts(1))))
      return failure();
  }
  uint8_t hasUseListOrders;
  if (failed(reader.readByte(hasUseListOrders)))
    return failure();
  return hasUseListOrders ? checkUseListOrders(reader, numArgs) : success();
}

/// The use-list orders of a range of `numValues` values: how many values
/// have one, unless the range holds one value; for each its index in the
/// range, again unless it holds one, and the indices of its uses. MLIR's
/// reader looks the value up by its index unchecked.
LogicalResult Checker::checkUseListOrders(Reader &reader, uint64_t numValues) {
  uint64_t numOrders = 1;
  if (numValues > 1 && failed(readCount(reader, "use-list orders", numOrders)))
    return failure();
  for (uint64_t i = 0; i < numOrders; ++i) {
    size_t offset = reader.offset();
    uint64_t value = 0, numUses;
    bool isPairs;
    if (numValues > 1 && failed(reader.readVarInt(value)))
      return failure();
    if (value >= numValues) {
      hazard =
          llvm::formatv("byte {0} of the bytecode orders the uses of "
                        "value {1} of {2} values, which MLIR's reader would "
                        "look up past their end",
                        offset, value, numValues)
              .str();
      return failure();
    }
    if (failed(readCount(reader, "uses", numUses, &isPairs)) ||
        failed(reader.skipVarInts(numUses)))
      return failure();
  }
  return success();
}

/// An operation without its regions: its name, the mask of what follows,
/// its location, and as the mask says its attributes, its properties, its
/// results, operands and successors, each a count and indices, the use-list
/// orders of its results, and the count of its regions, with whether they
/// are isolated from above.
LogicalResult Checker::checkOp(Reader &reader, uint64_t &numRegions,
                               bool &isIsolated) {
  // MLIR's reader resolves the location and the attributes first, and
  // fails where they are not a location and a dictionary; the walk stops
  // there too.
  auto readAttr = [&](ArrayRef<uint8_t> codes) {
    uint64_t index;
    return success(succeeded(reader.readVarInt(index)) &&
                   index < attrCodes.size() &&
                   llvm::is_contained(codes, attrCodes[index]));
  };
  uint8_t mask;
  if (failed(reader.skipVarInts(1)) || failed(reader.readByte(mask)) ||
      failed(readAttr(kLocationCodes)))
    return failure();
  if ((mask & OpEncodingMask::kHasAttrs && failed(readAttr(kDictionaryCode))) ||
      (mask & OpEncodingMask::kHasProperties && failed(reader.skipVarInts(1))))
    return failure();
  uint64_t numResults = 0;
  for (auto [bit, what] : {std::pair{OpEncodingMask::kHasResults, "results"},
                           {OpEncodingMask::kHasOperands, "operands"},
                           {OpEncodingMask::kHasSuccessors, "successors"}}) {
    uint64_t count;
    if (!(mask & bit))
      continue;
    if (failed(readCount(reader, what, count)) ||
        failed(reader.skipVarInts(count)))
      return failure();
    if (bit == OpEncodingMask::kHasResults)
      numResults = count;
  }
  if (mask & OpEncodingMask::kHasUseListOrders &&
      failed(checkUseListOrders(reader, numResults)))
    return failure();
  numRegions = 0;
  isIsolated = false;
  return mask & OpEncodingMask::kHasInlineRegions
             ? readCount(reader, "regions", numRegions, &isIsolated)
             : success();
}

/// A region: the count of its blocks and, if any, of the values they
/// define.
LogicalResult Checker::checkRegionHeader(Reader &reader, uint64_t &numBlocks) {
  uint64_t numValues;
  if (failed(readCount(reader, "blocks", numBlocks)))
    return failure();
  return numBlocks ? readCount(reader, "values", numValues) : success();
}

/// The IR section: a block of top-level operations, each followed by its
/// regions, which an operation isolated from above keeps in a section of
/// its own. Walked with a stack of the operations whose regions are open.
LogicalResult Checker::checkIR(Reader reader) {
  // The block arguments' locations and use-list orders have their present
  // form since this version; the IR of older ones is left to MLIR.
  if (version < bytecode::kElideUnknownBlockArgLocation)
    return success();
  struct Frame {
    /// The reader of the regions: the parent's, or their own section's.
    size_t reader;
    bool ownsReader = false;
    uint64_t regionsLeft = 0;
    uint64_t blocksLeft = 0;
    uint64_t opsLeft = 0;
  };
  std::vector<Reader> readers = {reader};
  std::vector<Frame> frames = {{0}};
  if (failed(checkBlockHeader(readers.back(), frames.back().opsLeft)))
    return failure();
  while (!frames.empty()) {
    Frame &frame = frames.back();
    Reader &current = readers[frame.reader];
    if (frame.opsLeft) {
      --frame.opsLeft;
      Frame regions{frame.reader};
      bool isIsolated;
      if (failed(checkOp(current, regions.regionsLeft, isIsolated)))
        return failure();
      if (!regions.regionsLeft)
        continue;
      if (isIsolated) {
        uint8_t id;
        Reader section = file;
        if (failed(current.readSection(id, section)) || id != Section::kIR)
          return failure();
        regions.reader = readers.size();
        regions.ownsReader = true;
        readers.push_back(section);
      }
      frames.push_back(regions);
    } else if (frame.blocksLeft) {
      --frame.blocksLeft;
      if (failed(checkBlockHeader(current, frame.opsLeft)))
        return failure();
    } else if (frame.regionsLeft) {
      --frame.regionsLeft;
      if (failed(checkRegionHeader(current, frame.blocksLeft)))
        return failure();
    } else {
      if (frame.ownsReader)
        readers.pop_back();
      frames.pop_back();
    }
  }
  return success();
}

std::optional<std::string>
nexil_opt::findReaderHazard(ArrayRef<uint8_t> bytecode) {
  return Checker(bytecode).run();
}

bool nexil_opt::forEachTextElement(ArrayRef<uint8_t> bytecode,
                                   llvm::function_ref<void(StringRef)> fn) {
  // The offsets: the counts of attributes and types, then groups of a
  // dialect, a count and each element's size, with whether the dialect
  // encodes it; the others are text.
  uint64_t version;
  Sections sections;
  if (failed(
          readSections(Reader(bytecode, bytecode.data()), version, sections)) ||
      !sections[Section::kAttrTypeOffset] || !sections[Section::kAttrType])
    return false;
  Reader offsets = *sections[Section::kAttrTypeOffset];
  Reader elements = *sections[Section::kAttrType];
  uint64_t numAttrs, numTypes;
  if (failed(offsets.readVarInt(numAttrs)) ||
      failed(offsets.readVarInt(numTypes)))
    return false;
  for (uint64_t remaining = numAttrs + numTypes; remaining;) {
    uint64_t dialect, count;
    if (failed(offsets.readVarInt(dialect)) ||
        failed(offsets.readVarInt(count)) || count > remaining)
      return false;
    remaining -= count;
    for (; count; --count) {
      uint64_t size;
      bool isCustom;
      ArrayRef<uint8_t> data;
      if (failed(offsets.readVarIntWithFlag(size, isCustom)) ||
          failed(elements.readBytes(size, data)))
        return false;
      if (!isCustom)
        fn(StringRef(reinterpret_cast<const char *>(data.data()), data.size())
               .take_until([](char c) { return c == '\0'; }));
    }
  }
  return true;
}
