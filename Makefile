# make run   installs what is missing, builds, makes a demo installation in
#            build/ on first run, and starts the program.
# make test  the same set-up, then every test.

BUILD := build
JOBS  := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build demo clean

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

clean:
	rm -rf $(BUILD)
