//===- HW.h - Stand-in `hw` dialect -----------------------------*- C++ -*-===//
//
// The stand-in hardware-core dialect: module ports and the module type,
// parameter declarations and their evaluation, external modules and
// constants.
//
//===----------------------------------------------------------------------===//

#ifndef ORVEX_HW_HW_H
#define ORVEX_HW_HW_H

#include "mlir/Bytecode/BytecodeOpInterface.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/ADT/SmallVector.h"

#include <cstdint>

namespace orvex {
namespace hw {

/// One port of a module type.
struct ModulePort {
  /// Input ports number 0 and output ports 1.
  enum Direction : uint32_t { Input = 0, Output = 1 };

  mlir::StringAttr name;
  mlir::Type type;
  Direction dir;

  bool operator==(const ModulePort &other) const {
    return name == other.name && type == other.type && dir == other.dir;
  }
  bool operator!=(const ModulePort &other) const { return !(*this == other); }
};

namespace detail {
struct ModuleTypeStorage;
} // namespace detail

inline llvm::hash_code hash_value(const ModulePort &port) {
  return llvm::hash_combine(port.name, port.type,
                            static_cast<uint32_t>(port.dir));
}

/// One port of a module as `getPortList` reports it: the module-type port
/// and its attribute dictionary (null when the module has none).
struct PortInfo : public ModulePort {
  mlir::DictionaryAttr attrs;

  bool isInput() const { return dir == Input; }
  bool isOutput() const { return dir == Output; }
  llvm::StringRef getName() const {
    return name ? name.getValue() : llvm::StringRef();
  }
};

} // namespace hw
} // namespace orvex

#include "orvex/hw/HWDialect.h.inc"

#define GET_TYPEDEF_CLASSES
#include "orvex/hw/HWTypes.h.inc"

#define GET_ATTRDEF_CLASSES
#include "orvex/hw/HWAttributes.h.inc"

namespace orvex {
namespace hw {

/// Resolves the parameter references of `type` from `parameters` (an array
/// of `ParamDeclAttr`). A type without references comes back unchanged. On
/// failure an error is reported at `loc` when `emitErrors` is set.
mlir::FailureOr<mlir::Type> evaluateParametricType(mlir::Location loc,
                                                   mlir::ArrayAttr parameters,
                                                   mlir::Type type,
                                                   bool emitErrors = true);

namespace detail {

/// Port-attribute queries by direction, shared by module-like operations
/// that provide `getAllPortAttrs` and `getHWModuleType`.
template <typename ConcreteType>
class HWModuleLikeTrait
    : public mlir::OpTrait::TraitBase<ConcreteType, HWModuleLikeTrait> {
public:
  /// One dictionary per input port, in input order; empty when the module
  /// carries no port attributes.
  llvm::SmallVector<mlir::DictionaryAttr> getAllInputAttrs() {
    return collect(/*outputs=*/false);
  }

  /// One dictionary per output port, in output order; empty when the module
  /// carries no port attributes.
  llvm::SmallVector<mlir::DictionaryAttr> getAllOutputAttrs() {
    return collect(/*outputs=*/true);
  }

private:
  llvm::SmallVector<mlir::DictionaryAttr> collect(bool outputs) {
    auto op = mlir::cast<ConcreteType>(this->getOperation());
    llvm::SmallVector<mlir::DictionaryAttr> all = op.getAllPortAttrs();
    llvm::SmallVector<mlir::DictionaryAttr> result;
    ModuleType type = op.getHWModuleType();
    if (all.empty() || !type)
      return result;
    size_t count = outputs ? type.getNumOutputs() : type.getNumInputs();
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      size_t pos =
          outputs ? type.getPortIdForOutputId(i) : type.getPortIdForInputId(i);
      result.push_back(all[pos]);
    }
    return result;
  }
};

} // namespace detail
} // namespace hw
} // namespace orvex

#define GET_OP_CLASSES
#include "orvex/hw/HW.h.inc"

#endif // ORVEX_HW_HW_H
