//===- Memories.cpp - The memory cells ------------------------------------===//
//
// Port tables, builders, verifiers and port accessors of "nexil.memory" and
// "nexil.seq_mem". Both lay out one address port per entry of `addrSizes`
// followed by a fixed set of ports.
//
//===----------------------------------------------------------------------===//

#include "../../frame/CellPorts.h"
#include "nexil/StatefulCells.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/bit.h"

#include <optional>

using namespace mlir;
using namespace orvex::nexil;

/// The ports of "nexil.memory" after its address ports.
static constexpr CellPortSpec memoryPorts[] = {
    {"write_data", Input}, {"write_en", Input, "go"}, {"clk", Input, "clk"},
    {"read_data", Output}, {"done", Output, "done"},
};

/// The ports of "nexil.seq_mem" after its address ports; its markers are
/// index-typed and its go marker, on content_en, holds 2.
static constexpr CellPortSpec seqMemoryPorts[] = {
    {"clk", Input, "clk"},          {"reset", Input, "reset"},
    {"content_en", Input, "go", 2}, {"write_en", Input},
    {"write_data", Input},          {"read_data", Output},
    {"done", Output, "done"},
};

/// The number of address ports: the entries of `addrSizes`, none while the
/// property is unset.
static size_t getNumAddrPorts(ArrayAttr addrSizes) {
  return addrSizes ? addrSizes.size() : 0;
}

//===----------------------------------------------------------------------===//
// Port lists
//===----------------------------------------------------------------------===//

static SmallVector<StringRef> getMemoryPortNames(MLIRContext *context,
                                                 ArrayAttr addrSizes,
                                                 ArrayRef<CellPortSpec> fixed) {
  SmallVector<StringRef> names;
  size_t numAddrPorts = getNumAddrPorts(addrSizes);
  names.reserve(numAddrPorts + fixed.size());
  // The names live in the context, so the references outlive this call.
  for (size_t i = 0; i < numAddrPorts; ++i)
    names.push_back(StringAttr::get(context, "addr" + Twine(i)).getValue());
  appendTablePortNames(fixed, names);
  return names;
}

static SmallVector<Direction>
getMemoryPortDirections(ArrayAttr addrSizes, ArrayRef<CellPortSpec> fixed) {
  SmallVector<Direction> directions(getNumAddrPorts(addrSizes), Input);
  appendTablePortDirections(fixed, directions);
  return directions;
}

static SmallVector<DictionaryAttr>
getMemoryPortAttributes(Type markerType, ArrayAttr addrSizes,
                        ArrayRef<CellPortSpec> fixed) {
  SmallVector<DictionaryAttr> attributes(
      getNumAddrPorts(addrSizes), DictionaryAttr::get(markerType.getContext()));
  appendTablePortAttributes(fixed, markerType, attributes);
  return attributes;
}

/// The members of CellInterface and OpAsmOpInterface of the memory `Op`,
/// whose address ports precede the table `fixed` and whose markers have the
/// type `markerType`.
#define NEXIL_DEFINE_MEMORY_CELL(Op, fixed, markerType)                        \
  SmallVector<StringRef> Op::portNames() {                                     \
    return getMemoryPortNames(getContext(), getProperties().addrSizes, fixed); \
  }                                                                            \
  SmallVector<Direction> Op::portDirections() {                                \
    return getMemoryPortDirections(getProperties().addrSizes, fixed);          \
  }                                                                            \
  SmallVector<DictionaryAttr> Op::portAttributes() {                           \
    return getMemoryPortAttributes(markerType, getProperties().addrSizes,      \
                                   fixed);                                     \
  }                                                                            \
  bool Op::isCombinational() { return false; }                                 \
  void Op::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {                  \
    getCellAsmResultNames(setNameFn, *this, portNames());                      \
  }

NEXIL_DEFINE_MEMORY_CELL(MemoryOp, memoryPorts,
                         IntegerType::get(getContext(), 1))
NEXIL_DEFINE_MEMORY_CELL(SeqMemoryOp, seqMemoryPorts,
                         IndexType::get(getContext()))

#undef NEXIL_DEFINE_MEMORY_CELL

//===----------------------------------------------------------------------===//
// Port accessors
//===----------------------------------------------------------------------===//

/// Result `index` of `op`, or null when the results end before it: an
/// unverified memory may have fewer results than its `addrSizes` implies.
static Value getResultOrNull(Operation *op, size_t index) {
  if (index >= op->getNumResults())
    return {};
  return op->getResult(index);
}

ValueRange MemoryOp::addrPorts() {
  size_t numAddrPorts = std::min<size_t>(
      getNumAddrPorts(getProperties().addrSizes), getNumResults());
  return getResults().take_front(numAddrPorts);
}

Value MemoryOp::writeData() {
  return getResultOrNull(*this, getNumAddrPorts(getProperties().addrSizes));
}

Value MemoryOp::writeEn() {
  return getResultOrNull(*this, getNumAddrPorts(getProperties().addrSizes) + 1);
}

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

/// Adds the four properties and the address port types; the fixed ports'
/// types are the caller's.
static void buildMemory(OpBuilder &builder, OperationState &state,
                        StringRef instanceName, int64_t width,
                        ArrayRef<int64_t> sizes, ArrayRef<int64_t> addrSizes) {
  state.addAttribute("sym_name", builder.getStringAttr(instanceName));
  state.addAttribute("width", builder.getI64IntegerAttr(width));
  state.addAttribute("sizes", builder.getI64ArrayAttr(sizes));
  state.addAttribute("addrSizes", builder.getI64ArrayAttr(addrSizes));
  for (int64_t addrSize : addrSizes)
    state.addTypes(builder.getIntegerType(static_cast<unsigned>(addrSize)));
}

void MemoryOp::build(OpBuilder &builder, OperationState &state,
                     StringRef instanceName, int64_t width,
                     ArrayRef<int64_t> sizes, ArrayRef<int64_t> addrSizes) {
  buildMemory(builder, state, instanceName, width, sizes, addrSizes);
  Type word = builder.getIntegerType(static_cast<unsigned>(width));
  Type i1 = builder.getI1Type();
  state.addTypes({word, i1, i1, word, i1});
}

void SeqMemoryOp::build(OpBuilder &builder, OperationState &state,
                        StringRef instanceName, int64_t width,
                        ArrayRef<int64_t> sizes, ArrayRef<int64_t> addrSizes) {
  buildMemory(builder, state, instanceName, width, sizes, addrSizes);
  Type word = builder.getIntegerType(static_cast<unsigned>(width));
  Type i1 = builder.getI1Type();
  state.addTypes({i1, i1, i1, i1, word, word, i1});
}

//===----------------------------------------------------------------------===//
// Verification
//===----------------------------------------------------------------------===//

/// The value of a dimension entry: an integer attribute of at most 64 bits,
/// read as a signed 64-bit number.
static std::optional<int64_t> getDimensionValue(Attribute entry) {
  auto integer = dyn_cast<IntegerAttr>(entry);
  if (!integer || integer.getValue().getBitWidth() > 64)
    return std::nullopt;
  if (integer.getType().isUnsignedInteger())
    return static_cast<int64_t>(integer.getValue().getZExtValue());
  return integer.getValue().getSExtValue();
}

/// Reads every entry of `array` into `values`; a malformed entry is
/// reported on `op` under the property's `name`.
static LogicalResult readDimensions(Operation *op, StringRef name,
                                    ArrayAttr array,
                                    SmallVectorImpl<int64_t> &values) {
  for (auto [i, entry] : llvm::enumerate(array)) {
    std::optional<int64_t> value = getDimensionValue(entry);
    if (!value)
      return op->emitOpError() << "attribute '" << name << "' entry #" << i
                               << " must be an integer of at most 64 bits, "
                                  "but got "
                               << entry;
    values.push_back(*value);
  }
  return success();
}

/// The checks both memories share; they differ only in the number of ports
/// that follow the address ports.
static LogicalResult verifyMemory(Operation *op, ArrayAttr sizesAttr,
                                  ArrayAttr addrSizesAttr,
                                  size_t numFixedPorts) {
  size_t numDims = sizesAttr.size();
  size_t numAddrSizes = addrSizesAttr.size();
  if (numDims != numAddrSizes)
    return op->emitOpError() << "mismatched number of dimensions (" << numDims
                             << ") and address sizes (" << numAddrSizes << ")";
  if (op->getNumResults() != numDims + numFixedPorts)
    return op->emitOpError()
           << "incorrect number of address ports, expected " << numDims;

  SmallVector<int64_t> sizes, addrSizes;
  if (failed(readDimensions(op, "sizes", sizesAttr, sizes)) ||
      failed(readDimensions(op, "addrSizes", addrSizesAttr, addrSizes)))
    return failure();
  for (auto [i, size, addrSize] : llvm::enumerate(sizes, addrSizes)) {
    // Bits needed to address `size` words; 64 for a size of 0 or below,
    // the most negative size included (its predecessor wraps to 63 bits).
    int64_t needed =
        size <= 0 ? 64 : llvm::bit_width(static_cast<uint64_t>(size) - 1);
    if (addrSize < needed)
      return op->emitOpError()
             << "address size (" << addrSize << ") for dimension " << i
             << " can't address the entire range (" << size << ")";
  }
  return success();
}

LogicalResult MemoryOp::verify() {
  return verifyMemory(*this, getSizes(), getAddrSizes(),
                      std::size(memoryPorts));
}

LogicalResult SeqMemoryOp::verify() {
  return verifyMemory(*this, getSizes(), getAddrSizes(),
                      std::size(seqMemoryPorts));
}
