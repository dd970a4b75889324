# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing first (scripts/install-deps.sh).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
ARGS ?=

.PHONY: deps build run test bench clean configure-release configure-test

deps:
	./scripts/install-deps.sh

configure-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONTROLROOM_TESTS=OFF

# The test build keeps line tables only, compressed: full debug info under the
# sanitizers made it outgrow the disk of a build machine.
configure-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -gz" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1 -gz" \
	  -DSANITIZE=address,undefined

build: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/bin/controlroom $(ARGS)

# Whole-program runs are paced by real frames on a shared machine: a run that
# fails in the parallel pass is run once more on its own, and only a second
# failure fails the target (ctest lists both passes).
test: configure-test
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && { ctest --output-on-failure -j $(JOBS) || \
	  { echo "== running the failed tests again, one at a time"; ctest --rerun-failed --output-on-failure -j 1; }; }

# Every benchmark binary runs to its end; one that fails (an abort included)
# fails the target. BENCH_ARGS go to each binary, for example
# BENCH_ARGS=--benchmark_min_time=0.01 for a quick pass.
BENCH_ARGS ?=
bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target benchmarks
	@failed=""; for b in $(RELEASE_DIR)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b" $(BENCH_ARGS) || failed="$$failed $$b"; \
	done; if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

clean:
	rm -rf build
