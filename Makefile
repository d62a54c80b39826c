# Thin wrapper: every target installs what it needs first, so a fresh machine
# needs nothing but `make run` or `make test`.
JOBS ?= $(shell nproc)
PRESET ?= dev
BUILD := $(if $(filter dev,$(PRESET)),build,build-$(PRESET))

.PHONY: all deps build run test demo bench perf clean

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

clean:
	rm -rf build build-ci build-asan build-tsan
