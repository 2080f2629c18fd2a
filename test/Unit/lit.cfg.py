import os

import lit.formats

config.name = "nexil-unit"
config.suffixes = []
config.test_source_root = os.path.join(config.nexil_obj_root, "unittests")
config.test_exec_root = config.test_source_root
config.test_format = lit.formats.GoogleTest(".", "Tests")
# See ../lit.cfg.py: manual poisoning is off under the sanitizers.
config.environment["ASAN_OPTIONS"] = ":".join(
    filter(None, [os.environ.get("ASAN_OPTIONS"), "allow_user_poisoning=0"]))
