# The two commands: `make run` and `make test`. Both install any missing Debian package first.
BUILD ?= build
JOBS ?= $(shell nproc)

PACKAGES := cmake make g++ pkg-config python3 qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
  libbenchmark-dev libpng-dev zlib1g-dev fonts-ipafont-gothic clang clang-format libclang-rt-14-dev \
  xvfb xdotool imagemagick openbox xdg-utils x11-utils util-linux mount

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The sanitizer build (the "sanitize" preset of CMakePresets.json): clang with the address,
# undefined-behaviour and leak sanitizers, and only what the soak and the fuzzers need.
SANITIZE_BUILD := build-asan
SANITIZED := halvora_soak records_fuzz name_text_fuzz
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= $(shell date +%s)
FUZZ_SECONDS ?= 600

.PHONY: deps configure build run test bench sheets clean sanitize soak fuzz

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

sanitize: deps
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake --preset sanitize
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZED)

test: build sanitize
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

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

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# Regenerates the picture sheets in assets/ from the generator under tools/, and writes a
# contact sheet of the piece art (not committed) for judging it by eye.
sheets: build
	./$(BUILD)/tools/sheetgen assets $(BUILD)/contact-sheet.png
	@echo "contact sheet: $(BUILD)/contact-sheet.png"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
