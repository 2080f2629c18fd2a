//===- NexilOpsTest.cpp - The registered operations -----------------------===//
//
// The dialect registers exactly its 68 operations, in byte order of their
// class names, each with its inherent attribute names.
//
//===----------------------------------------------------------------------===//

#include "NexilTest.h"
#include "nexil/Design.h"

#include "llvm/Support/TypeName.h"

#include <tuple>

using namespace mlir;
using namespace orvex::nexil;

namespace {

/// One operation as registered: its class, its name and its inherent
/// attribute names separated by ",".
struct Registered {
  // Holds the name without its namespaces, as `describe` cuts them off.
  std::string className;
  std::string name;
  // Empty for an operation without inherent attributes. The order of the names matters, since the
  // whole string is compared.
  std::string attributes;

  // Compares all three fields, so a right name under the wrong class, or attributes in another
  // order, counts as a mismatch.
  bool operator==(const Registered &other) const {
    return std::tie(className, name, attributes) ==
           std::tie(other.className, other.name, other.attributes);
  }
};

// GoogleTest finds this operator through the argument's namespace and uses it in failure messages,
// where an entry reads like `AssignOp "nexil.assign" []`. Without it, a mismatch would be printed
// as raw bytes.
std::ostream &operator<<(std::ostream &os, const Registered &op) {
  return os << op.className << " \"" << op.name << "\" [" << op.attributes
            << "]";
}

/// The table of operations in registration order.
const Registered expectedOps[] = {
    {"AddFOpIEEE754", "nexil.ieee754.add", "sym_name"},
    {"AddLibOp", "nexil.std_add", "sym_name"},
    {"AndLibOp", "nexil.std_and", "sym_name"},
    {"AssignOp", "nexil.assign", ""},
    {"CombComponentOp", "nexil.comb_component",
     "arg_attrs,function_type,portAttributes,portDirections,portNames,"
     "res_attrs"},
    {"CombGroupOp", "nexil.comb_group", "sym_name"},
    {"CompareFOpIEEE754", "nexil.ieee754.compare", "sym_name"},
    {"ComponentOp", "nexil.component",
     "arg_attrs,function_type,portAttributes,portDirections,portNames,"
     "res_attrs"},
    {"ConstantOp", "nexil.constant", "sym_name,value"},
    {"ControlOp", "nexil.control", ""},
    {"CycleOp", "nexil.cycle", "end,start"},
    {"DivSPipeLibOp", "nexil.std_divs_pipe", "sym_name"},
    {"DivSqrtOpIEEE754", "nexil.ieee754.divSqrt", "sym_name"},
    {"DivUPipeLibOp", "nexil.std_divu_pipe", "sym_name"},
    {"EnableOp", "nexil.enable", "compiledGroups,groupName"},
    {"EqLibOp", "nexil.std_eq", "sym_name"},
    {"ExtSILibOp", "nexil.std_signext", "sym_name"},
    {"FpToIntOpIEEE754", "nexil.ieee754.fpToInt", "sym_name"},
    {"GeLibOp", "nexil.std_ge", "sym_name"},
    {"GroupDoneOp", "nexil.group_done", ""},
    {"GroupGoOp", "nexil.group_go", ""},
    {"GroupOp", "nexil.group", "sym_name"},
    {"GtLibOp", "nexil.std_gt", "sym_name"},
    {"IfOp", "nexil.if", "groupName"},
    {"InstanceOp", "nexil.instance", "componentName,sym_name"},
    {"IntToFpOpIEEE754", "nexil.ieee754.intToFp", "sym_name"},
    {"InvokeOp", "nexil.invoke", "callee,inputNames,portNames,refCellsMap"},
    {"LeLibOp", "nexil.std_le", "sym_name"},
    {"LshLibOp", "nexil.std_lsh", "sym_name"},
    {"LtLibOp", "nexil.std_lt", "sym_name"},
    {"MemoryOp", "nexil.memory", "addrSizes,sizes,sym_name,width"},
    {"MulFOpIEEE754", "nexil.ieee754.mul", "sym_name"},
    {"MultPipeLibOp", "nexil.std_mult_pipe", "sym_name"},
    {"MuxLibOp", "nexil.std_mux", "sym_name"},
    {"NeqLibOp", "nexil.std_neq", "sym_name"},
    {"NotLibOp", "nexil.std_not", "sym_name"},
    {"OrLibOp", "nexil.std_or", "sym_name"},
    {"PadLibOp", "nexil.std_pad", "sym_name"},
    {"ParOp", "nexil.par", ""},
    {"PrimitiveOp", "nexil.primitive", "parameters,primitiveName,sym_name"},
    {"RegisterOp", "nexil.register", "sym_name"},
    {"RemSPipeLibOp", "nexil.std_rems_pipe", "sym_name"},
    {"RemUPipeLibOp", "nexil.std_remu_pipe", "sym_name"},
    {"RepeatOp", "nexil.repeat", "count"},
    {"RshLibOp", "nexil.std_rsh", "sym_name"},
    {"SeqLibOp", "nexil.std_seq", "sym_name"},
    {"SeqMemoryOp", "nexil.seq_mem", "addrSizes,sizes,sym_name,width"},
    {"SeqOp", "nexil.seq", ""},
    {"SgeLibOp", "nexil.std_sge", "sym_name"},
    {"SgtLibOp", "nexil.std_sgt", "sym_name"},
    {"ShruLibOp", "nexil.std_shru", "sym_name"},
    {"SleLibOp", "nexil.std_sle", "sym_name"},
    {"SliceLibOp", "nexil.std_slice", "sym_name"},
    {"SltLibOp", "nexil.std_slt", "sym_name"},
    {"SneqLibOp", "nexil.std_sneq", "sym_name"},
    {"SrshLibOp", "nexil.std_srsh", "sym_name"},
    {"StaticGroupOp", "nexil.static_group", "latency,sym_name"},
    {"StaticIfOp", "nexil.static_if", ""},
    {"StaticParOp", "nexil.static_par", ""},
    {"StaticRepeatOp", "nexil.static_repeat", "count"},
    {"StaticSeqOp", "nexil.static_seq", ""},
    {"SubLibOp", "nexil.std_sub", "sym_name"},
    {"UndefLibOp", "nexil.undefined", "sym_name"},
    {"UndefinedOp", "nexil.undef", ""},
    {"WhileOp", "nexil.while", "groupName"},
    {"WireLibOp", "nexil.std_wire", "sym_name"},
    {"WiresOp", "nexil.wires", ""},
    {"XorLibOp", "nexil.std_xor", "sym_name"},
};

/// The inherent attribute names of a registered operation, joined by ",".
std::string attributeNamesOf(StringRef name, MLIRContext *context) {
  std::optional<RegisteredOperationName> op =
      RegisteredOperationName::lookup(name, context);
  // Returning a text instead of failing lets the comparison with the table report the missing
  // operation by name; no table entry has this text as its attributes.
  if (!op)
    return "<not registered>";
  std::string names;
  // The names are joined in registered order and not sorted here, so the table has to list them in
  // that same order. For "nexil.cycle" the result is "end,start".
  for (StringAttr attr : op->getAttributeNames()) {
    // The separator goes in front of every name but the first, so a single name has no comma and
    // no names give an empty string.
    if (!names.empty())
      names += ",";
    names += attr.getValue().str();
  }
  return names;
}

/// One entry per class of `OpTys`, in the order given.
template <typename... OpTys>
std::vector<Registered> describe(MLIRContext *context) {
  // The pack expands inside a braced list, which keeps the order of `OpTys` and evaluates from
  // left to right. `rsplit` cuts at the last "::", so `orvex::nexil::AddLibOp` becomes "AddLibOp";
  // a class outside any namespace would give an empty name, as the second half would then be
  // empty.
  return {Registered{llvm::getTypeName<OpTys>().rsplit("::").second.str(),
                     OpTys::getOperationName().str(),
                     attributeNamesOf(OpTys::getOperationName(), context)}...};
}

// Adds nothing to the fixture; the class only gives these tests a suite name of their own.
class RegistrationTest : public NexilTest {};

// The classes handed to the dialect's registration, in that order, are the
// table's, with the table's names and attributes.
TEST_F(RegistrationTest, OperationsInClassNameOrder) {
  // With `GET_OP_LIST` defined, the included file expands to the comma-separated list of operation
  // classes, which becomes the template arguments of `describe`. The table is therefore compared
  // with the very list the generated code provides, not with a second handwritten one.
  std::vector<Registered> registered = describe<
#define GET_OP_LIST
#include "nexil/defs/NexilOps.cpp.inc"
      >(&context);
  // The sizes must match before the loop, because `llvm::zip` stops at the shorter range and would
  // leave surplus entries unnoticed.
  ASSERT_EQ(registered.size(), std::size(expectedOps));
  // Entries are compared by position, so an operation placed out of order shows up as several
  // mismatches, each printed with both sides.
  for (auto [got, expected] : llvm::zip(registered, expectedOps))
    EXPECT_EQ(got, expected);
}

// The context knows exactly these operations of the dialect.
TEST_F(RegistrationTest, NoOtherOperations) {
  auto *dialect = context.getLoadedDialect<NexilDialect>();
  std::vector<std::string> names;
  // Here the operations come from the context itself rather than from the generated list, so one
  // registered by another route would also be found. Comparing dialect addresses leaves out the
  // operations of other dialects.
  for (RegisteredOperationName op : context.getRegisteredOperations())
    if (&op.getDialect() == dialect)
      names.push_back(op.getStringRef().str());
  std::vector<std::string> expected;
  for (const Registered &op : expectedOps)
    expected.push_back(op.name);
  // Both lists are sorted because the table follows class names, not operation names:
  // `AddFOpIEEE754` comes before `AssignOp`, yet "nexil.ieee754.add" sorts after "nexil.assign".
  llvm::sort(names);
  llvm::sort(expected);
  // Comparing whole vectors catches a missing name, an extra one and a duplicate alike, since
  // sorting keeps repeated entries.
  EXPECT_EQ(names, expected);
}

} // namespace
