# make       - install what is missing, build and generate the content pack
# make run   - the same, then start the game
# make test  - the same set-up, then every test
# make bench - the benchmarks
# make fuzz  - the fuzz targets under ASan/UBSan for FUZZ_TIME seconds each (clang, libFuzzer)
BUILD ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
# Extra ctest arguments, such as -LE campaign to leave out the campaign played through.
CTEST_FLAGS ?=
JOBS ?= $(shell nproc)

PACKAGES = cmake g++ make pkg-config \
  libsdl2-dev libsdl2-mixer-dev libpng-dev \
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev \
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra ffmpeg \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
# The fuzz build: clang with libFuzzer and the sanitizer runtimes.
FUZZ_PACKAGES = clang libclang-rt-dev
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 600
FUZZ_TARGETS = archive settings dif wav font png level snapshot

.PHONY: all deps fuzz-deps build run test bench fuzz-build fuzz clean

all: build

# Installs the packages of $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  sudo=""; [ "$$(id -u)" = 0 ] || sudo=sudo; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/data && ../kestranes

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

bench: build
	$(BUILD)/kestranes_bench

# The fuzz targets seed from, and the snapshot target plays on, the pack of $(BUILD).
fuzz-build: build fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRANES_FUZZ=ON -DKESTRANES_SANITIZE=ON -DKESTRANES_FUZZ_PACK=$(abspath $(BUILD))/data $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kestranes-fuzz-seeds $(FUZZ_TARGETS:%=%_fuzz)

fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
