# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps configure build bench soak clean format kill-test fuzz

run: build
	./$(BUILD)/brannock-heroes $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

deps:
	@./scripts/deps.sh

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

bench: build
	./$(BUILD)/bench/bench_render
	./$(BUILD)/bench/bench_combat
	./$(BUILD)/bench/bench_inventory
	./$(BUILD)/bench/bench_save
	./scripts/peak-memory.sh $(BUILD) tests/play/late-game.play
	./$(BUILD)/bench/bench_screens
	./$(BUILD)/bench/bench_startup

# A million random actions over the game, checked after each (tools/soak says how), then the
# thousand kills of the kill test.
soak: build
	./tools/soak $(BUILD) $(or $(SOAK_ACTIONS),1000000) $(or $(SOAK_JOBS),6)
	$(MAKE) kill-test

# SIGKILL at random instants while the game saves, KILLS rounds; a soak target can depend on it.
KILLS ?= 1000
kill-test: build
	./tools/kill-test --game ./$(BUILD)/brannock-heroes --kills $(KILLS)

# The loader's libFuzzer target in a clang build of its own, from the committed corpus. Bounded by
# FUZZ_RUNS executions or FUZZ_SECONDS, whichever comes first; new inputs go to $(FUZZ_BUILD)/corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 10000000
FUZZ_SECONDS ?= 3600
FUZZ_JOBS ?= 1
fuzz:
	@./scripts/deps.sh fuzz
	@if [ ! -f $(FUZZ_BUILD)/CMakeCache.txt ]; then cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ \
		-DBH_FUZZ=ON -DBH_BUILD_BENCH=OFF $(CMAKE_FLAGS); fi
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_load
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/crashes
	cd $(FUZZ_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./tests/fuzz/fuzz_load \
		-runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) \
		-max_len=65536 -artifact_prefix=crashes/ -dict=$(CURDIR)/tests/fuzz/load.dict \
		corpus $(CURDIR)/tests/fuzz/corpus $(CURDIR)/tests/fuzz/regressions

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
