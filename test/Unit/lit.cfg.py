import os

import lit.formats

config.name = "nexil-unit"
config.suffixes = []
config.test_source_root = os.path.join(config.nexil_obj_root, "unittests")
config.test_exec_root = config.test_source_root
config.test_format = lit.formats.GoogleTest(".", "Tests")
