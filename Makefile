# `make run` sets up, builds and starts the game; `make test` sets up, builds and runs every test;
# `make package` builds the Debian package into $(BUILD)/.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build bootstrap bench package clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/mus

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	$(BUILD)/bench/mus_bench

clean:
	rm -rf $(BUILD)
