# Front door: every target first makes sure the Debian packages are there.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
BUILD_INSTALL ?= build-install
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_ARGS ?=
# WERROR=ON makes compiler warnings errors (CI sets it; developers may too).
WERROR     ?= OFF
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all deps configure build run test test-sanitize bench install fuzz format format-check tidy clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

# The warning setting is applied on every build, so that WERROR takes effect on a tree
# configured before.
build: deps $(BUILD)/CMakeCache.txt
	@cmake -S . -B $(BUILD) -DTALVO_WERROR=$(WERROR) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session" >&2; exit 1; fi
	./$(BUILD)/talvo-puzzle

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTALVO_SANITIZE=ON -DTALVO_BENCH=OFF -DTALVO_WERROR=$(WERROR) $(CMAKE_ARGS)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

# The libFuzzer targets under ASan and UBSan (clang), each run FUZZ_SECONDS over a
# copy of its seed corpus; a crash, sanitizer report or invariant failure fails.
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTALVO_FUZZ=ON -DTALVO_SANITIZE=ON -DTALVO_BENCH=OFF -DTALVO_FUZZ_SECONDS=$(FUZZ_SECONDS) \
	  -DTALVO_WERROR=$(WERROR) $(CMAKE_ARGS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target talvo_fuzz_engine talvo_fuzz_reader
	cd $(BUILD_FUZZ) && ctest -L fuzz --output-on-failure -j 2

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name "bench_*" -perm -u+x | sort); do [ -x "$$b" ] && { echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b" || exit 1; }; done

# Builds what is installed, in a tree of its own configured with the prefix first (so that
# what the build writes into files, the manual pages' paths, names the folders the files
# are installed in), and installs it. It never runs the package installer, and needs only
# what the programs need: no test or benchmark library.
install:
	cmake -S . -B $(BUILD_INSTALL) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$(PREFIX)" \
	  -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD_INSTALL) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_INSTALL) --prefix "$(PREFIX)"

# The house style (.clang-format) over every C++ file of the repository.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format: deps
	clang-format -i $(FORMAT_FILES)

format-check: deps
	clang-format --dry-run -Werror $(FORMAT_FILES)

# The checks of .clang-tidy over every product source, in the product's folders and their
# subfolders (app/tools, tools/solver, tools/picgen), on the build's compile_commands.json:
# not the tests, the benchmarks, the fuzz targets or what the build generates.
TIDY_FILES = '^$(CURDIR)/(model|solver|records|view|game|app|tools)/(?!(.*/)?tests/)([^/]+/)*[^/]+\.cpp$$'
tidy: build
	run-clang-tidy -p $(BUILD) -quiet -j $(JOBS) $(TIDY_FILES)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_INSTALL)
