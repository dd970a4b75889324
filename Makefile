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

configure-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" \
	  -DSANITIZE=address,undefined

build: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/bin/controlroom $(ARGS)

test: configure-test
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target benchmarks
	@for b in $(RELEASE_DIR)/bin/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

clean:
	rm -rf build
