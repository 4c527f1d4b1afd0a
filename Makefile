# The two set-up commands of the README, plus the developer targets; each installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench fuzz test-asan package install-user web bench-web clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/src/qtview/porumea

# The project's own tests hold its code to no warning at all; a user's `make run` does not stop on one.
test: CMAKE_FLAGS += -DPORUMEA_WERROR=ON
test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPORUMEA_BUILD_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bench/run-all build-bench

# Fuzz the window's events under ASan and UBSan for as long as one likes (FUZZ_ARGS passes libFuzzer options).
fuzz: deps
	@scripts/fuzz $(FUZZ_ARGS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPORUMEA_SANITIZE=ON -DPORUMEA_WERROR=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The game for the browser, built with Emscripten into build-web/site: copy that folder to any static host.
# Debian's emcc finds acorn, which its optimiser needs, only through NODE_PATH.
web: deps
	@NODE_PATH=/usr/share/nodejs scripts/web-build build-web site

# The page's benchmarks in headless Chromium: first paint, download size, a cell click and Lighthouse (a mid-tier and a
# low-tier phone), beside a bare page, on two of the machine's processors as they are and with a second process
# keeping one of them busy (LOAD=quiet or LOAD=busy for one of them; CPUS=all for every processor).
bench-web: web
	@node bench/web_bench.mjs build-web/site

# A Debian package of the game, built with CPack.
package: build
	@cd $(BUILD) && cpack -G DEB

# Installs the game for the current user, without root, under ~/.local.
install-user: build
	@cmake --install $(BUILD) --prefix $(HOME)/.local

clean:
	@rm -rf $(BUILD) build-bench build-asan build-fuzz build-web
