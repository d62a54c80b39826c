# Thin wrapper: every target installs what it needs first. On a machine without make,
# ./run and ./test at the root install it (and the rest) and then call these.
JOBS ?= $(shell nproc)
PRESET ?= dev
BUILD := $(if $(filter dev,$(PRESET)),build,build-$(PRESET))
PREFIX ?= /usr/local
# `make install DESTDIR=stage` stages the install (cmake --install reads it from the environment).
export DESTDIR

# Seconds each fuzz target runs for in `make fuzz` (CI's short pass); see tests/fuzz.
FUZZ_SECONDS ?= 5

.PHONY: all deps build run test demo bench perf install package cleanroot clean fuzz-build fuzz fuzz-long

all: build

deps:
	@scripts/setup-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD)/emblemix $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

demo: build
	./$(BUILD)/emblemix --headless --script tests/e2e/smoke.script

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

perf: build
	@bench/perf.sh $(BUILD)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

# The game on a fresh Debian root: slow, run on demand (as root).
cleanroot:
	@tests/cleanroot/run.sh

# The fuzz targets: clang 16 with libFuzzer, ASan and UBSan, in build-fuzz/.
fuzz-build:
	@scripts/setup-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	@scripts/fuzz -j $(JOBS) all $(FUZZ_SECONDS)

fuzz-long: FUZZ_SECONDS = 600
fuzz-long: fuzz-build
	@scripts/fuzz -j $(JOBS) all $(FUZZ_SECONDS)

clean:
	rm -rf build build-ci build-asan build-tsan build-fuzz
