# make run     - install what is missing, build, open the window
# make test    - install what is missing, build, run every test
# make test-locales - the same tests with the C library's locales generated
# make bench   - install what is missing, build and run the benchmarks
# make package - install what is missing, build torotare_<version>_amd64.deb
# Each installs only the packages it needs (scripts/setup's profiles).

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build run test test-locales bench package test-sanitize fuzz clean

all: build

# Everything any target needs.
setup:
	@scripts/setup

# The programs without the tests, which need packages of their own.
build:
	@scripts/setup build run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	$(BUILD_DIR)/main/torotare

test:
	@scripts/setup build run test
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# The same tests with the C library's locales that they name generated, as on
# a desktop that has them (make test runs them as a fresh Debian has none).
test-locales:
	@scripts/setup build run test
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)
	cd $(BUILD_DIR) && TOROTARE_TEST_LOCALES=generated ctest --output-on-failure -j$(JOBS)

# The package is built with the optimisation the tests run under
# (RelWithDebInfo), so that its figures are the tested ones, plus Debian's
# hardening, which leaves the arithmetic alone; CPack strips the programs.
PACKAGE_BUILD_DIR ?= build-package
package:
	@scripts/setup build run package
	cmake -S . -B $(PACKAGE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr \
	  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
	cmake --build $(PACKAGE_BUILD_DIR) -j$(JOBS)
	cd $(PACKAGE_BUILD_DIR) && cpack -G DEB
	@ls $(PACKAGE_BUILD_DIR)/torotare_*.deb

bench:
	@scripts/setup build run test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTOROTARE_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build build-bench -j$(JOBS)
	scripts/run-benchmarks build-bench

# make fuzz - install what is missing, build the libFuzzer targets with clang,
#             run each for FUZZ_SECONDS and list the executions per target.
# -O1 without NDEBUG: the assertions stay on while fuzzing.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/setup build run sanitize
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_CXX_COMPILER=clang++ -DTOROTARE_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g"
	cmake --build $(FUZZ_BUILD_DIR) -j$(JOBS) --target fuzz_number_text fuzz_cli_options fuzz_product_line fuzz_water_draw fuzz_spreadsheet_server
	scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer over every test.
test-sanitize:
	@scripts/setup build run test sanitize
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOROTARE_SANITIZE=ON
	cmake --build build-sanitize -j$(JOBS)
	cd build-sanitize && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-bench build-sanitize build-fuzz $(PACKAGE_BUILD_DIR)
