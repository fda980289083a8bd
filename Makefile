# The two commands: `make run` and `make test`. Both install any missing Debian package first.
BUILD ?= build
JOBS ?= $(shell nproc)

PACKAGES := cmake make g++ pkg-config python3 qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
  libbenchmark-dev libpng-dev zlib1g-dev fonts-ipafont-gothic clang clang-format libclang-rt-14-dev \
  xvfb xdotool imagemagick openbox xdg-utils x11-utils

# Only the benchmarks need these: the window benchmarks watch the game through the X protocol.
BENCH_PACKAGES := libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps bench-deps configure build run test bench sheets clean

# Installs whichever of the listed packages are missing (apt-get update once, then install).
install = @missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

deps:
	$(call install,$(PACKAGES))

bench-deps:
	$(call install,$(PACKAGES) $(BENCH_PACKAGES))

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/halvora

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Configures again so that a build made before the benchmark packages were there finds them.
bench: bench-deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake -S . -B $(BUILD) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# Regenerates the picture sheets in assets/ from the generator under tools/, and writes a
# contact sheet of the piece art (not committed) for judging it by eye.
sheets: build
	./$(BUILD)/tools/sheetgen assets $(BUILD)/contact-sheet.png
	@echo "contact sheet: $(BUILD)/contact-sheet.png"

clean:
	rm -rf $(BUILD)
