# make       - install what is missing, build and generate the content pack
# make run   - the same, then start the game
# make test  - the same set-up, then every test
# make bench - the benchmarks
BUILD ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

PACKAGES = cmake g++ make pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev \
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev \
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra ffmpeg \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth

.PHONY: all deps build run test bench clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q '^install ok installed$$' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  sudo=""; [ "$$(id -u)" = 0 ] || sudo=sudo; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/data && ../kestranes

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/kestranes_bench

clean:
	rm -rf $(BUILD)
