# Sourced by the fuzz scripts: exits 77 (skipped) unless clang++ and its
# libFuzzer runtime (libclang-rt) are installed.
require_libfuzzer() {
    if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
        echo "SKIPPED: clang++ with libclang-rt (libFuzzer) is not installed" >&2
        exit 77
    fi
}
