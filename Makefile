# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps configure build bench soak clean format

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

# A million random actions over the game, checked after each (tools/soak says how).
soak: build
	./tools/soak $(BUILD) $(or $(SOAK_ACTIONS),1000000) $(or $(SOAK_JOBS),6)

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
