import os

import lit.formats
from lit.llvm import llvm_config

config.name = "nexil"
config.test_format = lit.formats.ShTest(not llvm_config.use_lit_shell)
config.suffixes = [".mlir"]
config.excludes = ["CMakeLists.txt", "lit.cfg.py", "lit.site.cfg.py", "Unit"]
config.test_source_root = os.path.dirname(__file__)
config.test_exec_root = os.path.join(config.nexil_obj_root, "test")

llvm_config.with_system_environment(["HOME", "TMP", "TEMP", "ASAN_OPTIONS", "UBSAN_OPTIONS"])
# LLVM's allocators poison the unused part of their slabs from inline code,
# which a sanitizer build compiles instrumented; the uninstrumented libMLIR
# then fills that memory without unpoisoning it. Manual poisoning would
# report that as misuse, so it is off.
config.environment["ASAN_OPTIONS"] = ":".join(
    filter(None, [config.environment.get("ASAN_OPTIONS"),
                  "allow_user_poisoning=0"]))
llvm_config.use_default_substitutions()

tool_dirs = [os.path.join(config.nexil_obj_root, "bin"), config.llvm_tools_dir]
llvm_config.add_tool_substitutions(["nexil-opt"], tool_dirs)
llvm_config.with_environment("PATH", config.llvm_tools_dir, append_path=True)

# The package test installs this build and builds a host against it with the
# same CMake, generator and compiler.
config.substitutions.append(("%nexil_src_root", config.nexil_src_root))
config.substitutions.append(("%nexil_obj_root", config.nexil_obj_root))
config.substitutions.append(("%cmake", config.cmake_command))
config.substitutions.append(("%make_program", config.cmake_make_program))
config.substitutions.append(("%cxx", config.cxx_compiler))
