# `make run` sets up, builds and starts the game; `make test` sets up, builds and runs every test;
# `make package` builds the Debian package into $(BUILD)/; every build but the sanitizers' takes
# Debian's hardening flags (cmake/Endurecer.cmake).
# `make test-asan` runs every test again on a build under AddressSanitizer and
# UndefinedBehaviorSanitizer; `make soak SEGUNDOS=600` plays random protocol sessions against it,
# and sessions of `mus --texto` killed at random moments and started again on their save.
# `make test-sin-ventanas` builds and tests, in its own folder, the program without the windowed
# mode, with Qt and pkg-config out of reach.
# `make fuzz FUZZ_SEGUNDOS=20` builds the libFuzzer programs with clang and runs each for that
# long on a copy of its corpus.
BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_SIN_VENTANAS ?= build-sin-ventanas
BUILD_FUZZ ?= build-fuzz
FUZZ_SEGUNDOS ?= 20
OBJETIVOS_FUZZ = numero jugadores musini protocolo partida
JOBS ?= $(shell nproc)
SEGUNDOS ?= 60
SEMILLA ?= $(shell date +%s)
SANITIZADORES = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
export UBSAN_OPTIONS ?= print_stacktrace=1

.PHONY: run test build bootstrap bench package clean build-asan test-asan soak test-sin-ventanas \
	build-fuzz fuzz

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
	if [ -x $(BUILD)/bench/mus_bench_voz ]; then $(BUILD)/bench/mus_bench_voz; fi
	$(BUILD)/bench/mus_bench_arranque $(BUILD)/mus data
	if [ -x $(BUILD)/bench/mus_bench_naipes ]; then $(BUILD)/bench/mus_bench_naipes; fi
	if [ -x $(BUILD)/bench/mus_bench_red ]; then $(BUILD)/bench/mus_bench_red; fi

build-asan: bootstrap
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMUS_ENDURECER=OFF \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZADORES)" >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)

test-asan: build-asan
	cd $(BUILD_ASAN) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

soak: build-asan
	$(BUILD_ASAN)/soak/mus_soak --programa $(BUILD_ASAN)/mus --fixture tests/fixtures/e2e \
	  --segundos $(SEGUNDOS) --semilla $(SEMILLA)

test-sin-ventanas: bootstrap
	@cmake -S . -B $(BUILD_SIN_VENTANAS) --no-warn-unused-cli -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMUS_VENTANAS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
	  >/dev/null
	@cmake --build $(BUILD_SIN_VENTANAS) -j $(JOBS)
	cd $(BUILD_SIN_VENTANAS) && ctest --output-on-failure -j $(JOBS)

build-fuzz: bootstrap
	@cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DMUS_FUZZ=ON -DMUS_VENTANAS=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(OBJETIVOS_FUZZ))

fuzz: build-fuzz
	scripts/fuzz $(BUILD_FUZZ) $(FUZZ_SEGUNDOS) $(OBJETIVOS_FUZZ)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_SIN_VENTANAS) $(BUILD_FUZZ)
