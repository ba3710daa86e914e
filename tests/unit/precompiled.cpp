// The tests' precompiled header is built with this file's target
// (zvl_test_pch in tests/CMakeLists.txt); the file itself holds nothing.
