# Set-up and everyday commands. `make play` and `make test` work on a fresh Debian 12 machine.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps game play build release test asan bench fuzz clean

deps:
	@scripts/install-deps

release: deps
	cmake --preset release $(CMAKE_FLAGS) >/dev/null
	cmake --build build/release -j $(JOBS)

build: deps
	cmake --preset debug $(CMAKE_FLAGS) >/dev/null
	cmake --build build/debug -j $(JOBS)

# Only the game and its content (tests and benchmarks are left for `make release` and `make test`),
# with a ./patrolday link to it.
game: deps
	cmake --preset release $(CMAKE_FLAGS) >/dev/null
	cmake --build build/release -j $(JOBS) --target patrolday
	ln -sfn build/release/app/patrolday patrolday

play: game
	./patrolday $(ARGS)

test: build
	ctest --test-dir build/debug --output-on-failure -j $(JOBS) --timeout 300

asan: deps
	cmake --preset asan $(CMAKE_FLAGS) >/dev/null
	cmake --build build/asan -j $(JOBS)
	ctest --test-dir build/asan --output-on-failure -j $(JOBS) --timeout 600

bench: release
	./build/release/bench/patrolday_bench $(BENCH_ARGS)

fuzz:
	@scripts/install-deps --fuzz
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target patrolday_fuzz

clean:
	rm -rf build patrolday
