# make run   installs what is missing, builds, makes a demo installation in
#            build/ on first run, and starts the program.
# make test  the same set-up, then every test.
# make package  the Debian package, built in Release in build-paquete/.

BUILD := build
PAQUETE := build-paquete
RELEASE := build-release
JOBS  := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build demo package clean

run: demo
	cd $(BUILD) && ./TARVO

test: demo
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD) -j$(JOBS)

demo: build
	@if [ ! -f $(BUILD)/TARVO.ini ]; then $(BUILD)/tarvo-setup $(BUILD); fi

package: deps
	cmake -S . -B $(PAQUETE) -DCMAKE_BUILD_TYPE=Release -DTARVO_PRUEBAS=OFF
	cmake --build $(PAQUETE) -j$(JOBS) --target package
	@ls $(PAQUETE)/tarvo_*.deb

# Every build folder the README has one make: the Release one of the
# benchmarks and of a plain install too.
clean:
	rm -rf $(BUILD) $(PAQUETE) $(RELEASE)
