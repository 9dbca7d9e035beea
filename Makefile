# make run   installs what is missing, builds the program and tarvo-setup,
#            makes a demo installation in build/ on first run, and starts
#            the program.
# make test  the same set-up, then builds the tests and benchmarks and runs
#            every test.
# make package  the Debian package, built in Release in build-paquete/.

BUILD := build
PAQUETE := build-paquete
RELEASE := build-release
JOBS  := $(shell nproc 2>/dev/null || echo 2)
# What the program needs to run: itself (and what it links) and the tool
# that makes the demo installation.
PROGRAMA := TARVO tarvo-setup

# The demo installation, made once: later runs keep its data.
DEMO = @if [ ! -f $(BUILD)/TARVO.ini ]; then $(BUILD)/tarvo-setup $(BUILD); fi

.PHONY: run test deps configure programa build demo package clean

run: programa
	$(DEMO)
	cd $(BUILD) && ./TARVO

test: build
	$(DEMO)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug

programa: configure
	cmake --build $(BUILD) -j$(JOBS) --target $(PROGRAMA)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

demo: build
	$(DEMO)

package: deps
	cmake -S . -B $(PAQUETE) -DCMAKE_BUILD_TYPE=Release -DTARVO_PRUEBAS=OFF
	cmake --build $(PAQUETE) -j$(JOBS) --target package
	@ls $(PAQUETE)/tarvo_*.deb

# Every build folder the README has one make: the Release one of the
# benchmarks and of a plain install too.
clean:
	rm -rf $(BUILD) $(PAQUETE) $(RELEASE)
