# Tresses: the two commands people use are `make play` and `make test`.
# Each one installs what is missing (scripts/setup), builds, then runs.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
HOST       ?= 127.0.0.1
PORT       ?= 8080

.PHONY: play test setup build debug sanitize web serve bench check-levels clean

setup:
	@bash scripts/setup

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Opens the game in a window (headless report when no display is available).
play: build
	@./$(BUILD)/app/tresses $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

# Checks and plays every level of LEVELS (default: the game's levels/).
check-levels: build
	@./$(BUILD)/app/tresses --check-levels $(LEVELS)

debug:
	@$(MAKE) build BUILD=build-debug BUILD_TYPE=Debug

# Suites that open a GL context run without leak checks: Mesa's software
# renderer keeps a few JIT allocations that LeakSanitizer cannot attribute.
GL_SUITES := RendererTest|SceneRendererTest|Screenshot|SettingsTest.*(Shot|Store|Screen)|Gallery
sanitize: setup
	@cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTRESSES_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ctest --output-on-failure -j $(JOBS) --timeout 900 -E '$(GL_SUITES)|web_check'
	@cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) --timeout 900 -R '$(GL_SUITES)'

web: setup
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

serve: web
	@HOST=$(HOST) PORT=$(PORT) node scripts/serve.mjs build-web/web

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-debug build-asan build-web
