# The two commands: `make run` and `make test`. Both install any missing Debian package first.
# `make install` installs the game for this user (PREFIX= for another place).
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

PACKAGES := cmake make g++ pkg-config python3 qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
  libbenchmark-dev libpng-dev zlib1g-dev fonts-ipafont-gothic qt6-wayland clang clang-format libclang-rt-14-dev \
  xvfb xdotool imagemagick openbox xdg-utils x11-utils python3-xlib libxcb1-dev desktop-file-utils appstream mandoc weston

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test install bench sheets clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/halvora

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"
	@# A desktop that keeps an icon cache finds the new icons only once the cache knows them.
	@cache="$(PREFIX)/share/icons/hicolor"; if [ -f "$$cache/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then \
	  gtk-update-icon-cache -q -t -f "$$cache"; fi

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# Regenerates the picture sheets in assets/ from the generator under tools/, and writes a
# contact sheet of the piece art (not committed) for judging it by eye.
sheets: build
	./$(BUILD)/tools/sheetgen assets $(BUILD)/contact-sheet.png
	@echo "contact sheet: $(BUILD)/contact-sheet.png"

clean:
	rm -rf $(BUILD)
