# The two commands: `make run` and `make test`. Both install any missing Debian package first;
# `make run` builds and installs only what the game needs, `make test` adds the rest.
# `make install` installs the game for this user (PREFIX= for another place); `make deb` builds
# the Debian package; `make web` builds the page that plays it in a browser, `make web-run` serves it.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local
MAKEFLAGS += --no-print-directory

# What the game needs to build and to run.
GAME_PACKAGES := cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libpng-dev zlib1g-dev qt6-wayland \
  fonts-ipafont-gothic xdg-utils
# What the tests, the benchmarks and the sheet generator need besides. dbus-x11's autolaunch is
# there so that the tests see the game start no session bus of its own where none runs.
TEST_PACKAGES := python3 python3-xlib libgtest-dev libgmock-dev libbenchmark-dev clang \
  clang-format libclang-rt-14-dev xvfb xdotool imagemagick openbox x11-utils desktop-file-utils appstream mandoc \
  weston util-linux mount dbus dbus-x11 at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng strace \
  emscripten chromium chromium-driver python3-selenium
# What building and checking the Debian package needs besides.
DEB_PACKAGES := debhelper lintian dpkg-dev

# What the page needs: Debian's emscripten builds the core to WebAssembly, Python serves it.
WEB_PACKAGES := cmake make emscripten python3 fonts-ipafont-gothic fonts-dejavu-core

# Only the benchmarks need these: the window benchmarks watch the game through the X protocol.
BENCH_PACKAGES := libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CONFIGURE := cmake -S . -B $(BUILD) --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitizer build (the "sanitize" preset of CMakePresets.json): clang with the address,
# undefined-behaviour and leak sanitizers, and only what the soak, the fuzzers and the sheets' reading
# thread need.
SANITIZE_BUILD := build-asan
SANITIZED := halvora_soak records_fuzz name_text_fuzz shell_sheets_read_ahead_test
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= $(shell date +%s)
FUZZ_SECONDS ?= 600

.PHONY: deps-game deps deps-deb deps-web bench-deps configure-game configure game build run test install deb package-test \
  bench web-bench sheets clean sanitize soak fuzz fresh-test web web-run

# apt-get update once, then apt-get install of what is missing; nothing when all is there.
# One line says what is installed; apt's own output goes to a log, shown only when it fails.
INSTALL_LOG := $(BUILD)/install.log
define install-missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  mkdir -p $(BUILD); echo "installing" $$missing "(log: $(INSTALL_LOG))"; \
	  if ! { $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; } \
	      > $(INSTALL_LOG) 2>&1; then \
	    tail -n 25 $(INSTALL_LOG); echo "installing failed; the whole log: $(INSTALL_LOG)"; exit 1; \
	  fi; \
	fi
endef

deps-game:
	$(call install-missing,$(GAME_PACKAGES))

deps:
	$(call install-missing,$(GAME_PACKAGES) $(TEST_PACKAGES) $(DEB_PACKAGES))

deps-deb:
	$(call install-missing,$(GAME_PACKAGES) $(DEB_PACKAGES))

deps-web:
	$(call install-missing,$(WEB_PACKAGES))

# A build folder made by `make run` holds the game alone; `make test` turns the rest on in it.
configure-game: deps-game
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DHV_DEVELOPER=OFF

bench-deps:
	$(call install-missing,$(GAME_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES))

configure: deps
	@grep -qs '^HV_DEVELOPER:BOOL=ON' $(BUILD)/CMakeCache.txt || $(CONFIGURE) -DHV_DEVELOPER=ON

game: configure-game
	@cmake --build $(BUILD) -j $(JOBS) --target halvora

# The build lists the cases of the test programs, which start Qt, and Qt wants the user's runtime
# folder: where the login gave none (a root shell, a container), one of the build's own stands in.
BUILD_RUNTIME = mkdir -p -m 700 $(1)/runtime && XDG_RUNTIME_DIR=$${XDG_RUNTIME_DIR:-$(abspath $(1))/runtime}
build: configure
	@echo "cmake --build $(BUILD) -j $(JOBS)"; $(call BUILD_RUNTIME,$(BUILD)) cmake --build $(BUILD) -j $(JOBS)

run: game
	./$(BUILD)/halvora

# The page in $(WEB_FOLDER): a build of its own with emscripten's toolchain, which needs no Qt;
# the developer build makes the same one (web-build) for the page's tests.
WEB_BUILD := $(BUILD)/web-build
WEB_FOLDER := $(BUILD)/web
WEB_TOOLCHAIN := /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
web: deps-web
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || cmake -S web -B $(WEB_BUILD) --log-level=WARNING \
	  -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DHV_WEB_OUTPUT=$(abspath $(WEB_FOLDER))
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "the page: $(WEB_FOLDER)/ (make web-run serves it)"

# Serves the page on 127.0.0.1 at PORT, or at a free port; prints the address.
PORT ?= 0
web-run: web
	/usr/bin/python3 tools/web_serve.py $(WEB_FOLDER) $(PORT)

# Its configuration is said in one line, CMake's own report going to a log, shown when it fails.
sanitize: deps
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || { mkdir -p $(SANITIZE_BUILD); \
	  echo "configuring $(SANITIZE_BUILD) (log: $(SANITIZE_BUILD)/configure.log)"; \
	  cmake --preset sanitize -B $(SANITIZE_BUILD) --log-level=WARNING > $(SANITIZE_BUILD)/configure.log 2>&1 || \
	    { cat $(SANITIZE_BUILD)/configure.log; rm -f $(SANITIZE_BUILD)/CMakeCache.txt; exit 1; }; }
	@echo "cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZED)"; \
	  $(call BUILD_RUNTIME,$(SANITIZE_BUILD)) cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZED)

# The package test installs the package system-wide and makes a user: `make test` runs it only
# in the throwaway system of `make fresh-test`, which bears this mark, and elsewhere builds and
# checks the package alone.
THROWAWAY_MARK := /etc/halvora-throwaway-system
PACKAGE_TEST = $(SUDO) /usr/bin/python3 tests/package/package_test.py $(BUILD)/deb

# The game with its tests and the sanitizer build are made side by side, then the tests run. The
# package is built from a clean copy of the tree (so from no build folder) all along, at the
# lowest priority: it takes the processors the builds leave and the time the window tests spend
# waiting on the game, and slows neither. What its build said follows the tests' report.
DEB_LOG := $(BUILD)/deb.log
# The window and page tests spend most of their time waiting on the game's own timers in real
# time, so more tests run at once than there are cores: twice as many, and at least eight.
TEST_JOBS ?= $(shell echo $$(( 2 * $(JOBS) > 8 ? 2 * $(JOBS) : 8 )))
test: configure
	@echo "building the package beside the rest (log: $(DEB_LOG))"; \
	nice -n 19 tools/build_deb.sh $(BUILD)/deb $(JOBS) > $(DEB_LOG) 2>&1 & package=$$!; \
	$(MAKE) -j 2 --output-sync=target build sanitize && \
	  { echo "ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)"; \
	    ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS); }; tests=$$?; \
	wait $$package; packaged=$$?; cat $(DEB_LOG); \
	[ $$tests = 0 ] && [ $$packaged = 0 ] || exit 1; \
	if [ -e $(THROWAWAY_MARK) ]; then echo "$(PACKAGE_TEST)"; $(PACKAGE_TEST); else \
	  echo "package test: not here; it installs the package and runs in the fresh-machine run (make fresh-test)"; fi

# `make test` from a clean clone of the last commit on a fresh Debian 12 made with debootstrap
# (needs root): what a newcomer's machine does with the install steps.
fresh-test:
	tools/fresh_machine_test.sh test

# The package is built from a clean copy of the tree, not from $(BUILD).
deb: deps-deb
	tools/build_deb.sh $(BUILD)/deb $(JOBS)

# Installs the package system-wide, plays it as a user made for the purpose, removes both: on a
# throwaway system only (see THROWAWAY_MARK).
package-test: deb
	$(PACKAGE_TEST)

install: game
	cmake --install $(BUILD) --prefix "$(PREFIX)"
	@# A desktop that keeps an icon cache finds the new icons only once the cache knows them.
	@cache="$(PREFIX)/share/icons/hicolor"; if [ -f "$$cache/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then \
	  gtk-update-icon-cache -q -t -f "$$cache"; fi

# The long soak of the whole program; the seed it prints replays the same run.
soak: sanitize
	sh tests/soak/run_sanitized.sh $(SANITIZE_BUILD)/tests/halvora_soak --events $(SOAK_EVENTS) --seed $(SOAK_SEED)

# Both fuzzers side by side for FUZZ_SECONDS each, on the corpus the suite's short runs keep.
fuzz: sanitize
	@mkdir -p $(BUILD); pids=; for f in records_fuzz name_text_fuzz; do \
	  sh tests/fuzz/run_fuzz.sh $(CURDIR)/$(SANITIZE_BUILD)/tests/$$f $(CURDIR)/tests/fuzz/seeds/$$f \
	    $(CURDIR)/$(BUILD)/tests/$$f $(FUZZ_SECONDS) > $(BUILD)/$$f.log 2>&1 & pids="$$pids $$!"; \
	done; status=0; for p in $$pids; do wait $$p || status=1; done; \
	for f in records_fuzz name_text_fuzz; do echo "== $$f (log: $(BUILD)/$$f.log)"; \
	  grep -E "^Done|ERROR|SUMMARY|Test unit written" $(BUILD)/$$f.log; done; \
	exit $$status

# Configures again so that a build made before the benchmark packages were there finds them.
bench: bench-deps
	$(CONFIGURE) -DHV_DEVELOPER=ON
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# The page's benchmark in headless Chromium: start to first whole frame beside a bare page, the bytes
# of a first visit beside the desktop's package (built anew, as `make deb` does), CPU while idle.
# WEB_BENCH_RUNS loads of each page, WEB_BENCH_SLOW_RUNS of each over a slow line,
# WEB_BENCH_IDLE seconds of each sitting still.
WEB_BENCH_RUNS ?= 15
WEB_BENCH_SLOW_RUNS ?= 3
WEB_BENCH_IDLE ?= 10
web-bench: build deb
	/usr/bin/python3 bench/web_page_bench.py $(WEB_FOLDER) $$(ls $(BUILD)/deb/halvora_*.deb) \
	  --runs $(WEB_BENCH_RUNS) --slow-runs $(WEB_BENCH_SLOW_RUNS) --idle $(WEB_BENCH_IDLE)

# Regenerates the picture sheets in assets/ from the generator under tools/, and writes a
# contact sheet of the piece art (not committed) for judging it by eye.
sheets: build
	./$(BUILD)/tools/sheetgen assets $(BUILD)/contact-sheet.png
	./$(BUILD)/tools/captiongen assets
	@echo "contact sheet: $(BUILD)/contact-sheet.png"

# A game started with `make run` keeps its records beside the program, in the build folder:
# they stay, with the folder, and all else goes.
RECORD_FILES := bestt.dat bestn.dat
clean:
	@kept=$$(for f in $(RECORD_FILES); do if [ -e "$(BUILD)/$$f" ] || [ -L "$(BUILD)/$$f" ]; then echo $$f; fi; done); \
	if [ -n "$$kept" ]; then \
	  find $(BUILD) -mindepth 1 -maxdepth 1 $(foreach f,$(RECORD_FILES),! -name $(f)) -exec rm -rf {} +; \
	  echo "kept the records in $(BUILD)/:" $$kept; \
	else rm -rf $(BUILD); fi
	rm -rf $(SANITIZE_BUILD)
