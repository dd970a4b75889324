# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing first (scripts/install-deps.sh).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
ARGS ?=

.PHONY: deps build run install test bench census census-update seam-map clean configure-release configure-test configure-clang clang

deps:
	./scripts/install-deps.sh

configure-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONTROLROOM_TESTS=OFF -DCR_PCH=ON

# The test build keeps line tables only, compressed: full debug info under the
# sanitizers made it outgrow the disk of a build machine.
configure-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -gz" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1 -gz" \
	  -DSANITIZE=address,undefined -DCR_WERROR=ON

build: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	./$(RELEASE_DIR)/bin/controlroom $(ARGS)

# The game, its data and the build's voices under PREFIX (bin/controlroom).
PREFIX ?= /usr/local
install: build
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# A test that fails once fails the target: no second pass.
test: configure-test
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# Every benchmark binary runs to its end; one that fails (an abort or a
# benchmark's reported error included) fails the target. BENCH_ARGS go to each binary, for example
# BENCH_ARGS=--benchmark_min_time=0.01 for a quick pass.
BENCH_ARGS ?=
bench: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target benchmarks
	@failed=""; for b in $(RELEASE_DIR)/bin/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; each=""; case "$$b" in */bench_game) each=--each;; esac; \
	  ./scripts/run-bench.sh $$each "$$b" $(BENCH_ARGS) || failed="$$failed $$b"; \
	done; if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

# The unit tests built with Debian's Clang (address and undefined-behaviour
# sanitizers), so the code stays standard C++ that both compilers take; a
# warning only Clang gives fails the build as GCC's fail the test build.
CLANG_DIR := build/clang
configure-clang:
	./scripts/install-deps.sh --clang
	CC=clang-16 CXX=clang++-16 cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" -DCMAKE_C_FLAGS_DEBUG="-O1 -g0" \
	  -DSANITIZE=address,undefined -DCR_WERROR=ON

clang: configure-clang
	cmake --build $(CLANG_DIR) -j $(JOBS)
	cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

# The census: GAMES free games of DUTIES duties on each packaged city and
# CAMPAIGNS campaigns (each until it ends: its last duty won, or lost
# before), played by the test player of the test build in
# parallel processes (one incident seed each); build/census/census.json and
# census.txt tell how often each packaged content id started and ended.
# SCENARIOS (every packaged scenario by default; "" for none) are played
# once each from the scenario list at SCENARIO_DIFFICULTY's first word, and
# once more at each of its ID=LEVEL words: two of our own scenarios (no
# achievement rides on their medals) at easy and medium, so the modules
# those difficulties start are reached too, and the water landing at easy,
# whose small plane brings the rescues only that size has.
# LEAVING's ID[:LEVEL]=TYPES words play scenario ID once more (at LEVEL), its
# player sending nobody to the scenes of those incident types: the plane
# crash's site left unsolved until the plane comes down on it, and a protest
# (the riot scenario's at easy, whose caller calls it aggressive) left to
# itself, bring what a player's solved site or settled crowd never does; a
# CITY-SEED=TYPES word plays that city's free game of that seed so: seed 30's
# new player in Liechtenstein meets hordes at its last stations on its fourth
# duty, and the station's zone, its barricades left, is lost with its video.
# CENSUS_ARGS go to scripts/census.sh (--jobs J: games at once, half the cores by default).
# Eleven duties: the story-module level opens its last floor on a junior's
# 11th duty (a middle start's 7th), and the director's modules of the upper
# floors play only there.
GAMES ?= 1
DUTIES ?= 11
CAMPAIGNS ?= 0
SCENARIOS ?= all
SCENARIO_DIFFICULTY ?= hard monaco_grand_prix=easy monaco_harbour_rescue=medium sc_water_landing=easy
LEAVING ?= sc_planecrash=c_pre_planecrash sc_riot:easy=c_op_riot_protests liechtenstein-30=rep_def_zone_fight_event
CENSUS_ARGS ?=
CENSUS_DIR := build/census
CENSUS_RUN = ./scripts/census.sh $(TEST_DIR)/bin/controlroom $(TEST_DIR)/bin/hermetic_run data
census: configure-test
	cmake --build $(TEST_DIR) -j $(JOBS) --target controlroom hermetic_run
	$(CENSUS_RUN) $(CENSUS_DIR) --games $(GAMES) --duties $(DUTIES) --campaigns $(CAMPAIGNS) \
	  --scenarios "$(SCENARIOS)" --difficulty "$(SCENARIO_DIFFICULTY)" --leaving "$(LEAVING)" \
	  --known tests/game/seam_defaults_known.txt $(CENSUS_ARGS)

# The committed censuses of the suite's games (tests/game/census_<game>.json),
# written anew from the same games the suite's game_census_<game> plays.
census-update: configure-test
	cmake --build $(TEST_DIR) -j $(JOBS) --target controlroom hermetic_run
	for city in monaco liechtenstein campaign; do \
	  $(CENSUS_RUN) $(CENSUS_DIR)-$$city --suite-args tests/game/census_$$city.args \
	    --update tests/game/census_$$city.json || exit 1; \
	done

# The seam map (docs/seams.md), written anew from one run of the whole game.
seam-map: configure-test
	cmake --build $(TEST_DIR) -j $(JOBS) --target test_game_wiring
	CR_WRITE_SEAM_MAP=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/game/lsan.supp $(TEST_DIR)/bin/test_game_wiring --gtest_filter=SeamMap.IsTheOneTheRunningGameMakes

clean:
	rm -rf build
