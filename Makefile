# Two entry points for a fresh Debian machine:
#   make play   installs what the game needs, builds it and runs its main job (in a window
#               when there is a display)
#   make test   installs, builds and runs every test (Debug, AddressSanitizer and
#               UndefinedBehaviorSanitizer), then builds the game and benchmarks in Release
#   make test-clang  builds the game and the tests with clang (Release) and runs the tests
# Each build is a preset of CMakePresets.json (build/debug, build/release, build/clang).
JOBS ?= $(shell nproc)
DEBIAN_PACKAGES := cmake ninja-build g++ pkg-config libbullet-dev nlohmann-json3-dev libglm-dev \
                   googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
                   libsdl2-dev libgl-dev libopengl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
                   libstb-dev fonts-dejavu-core librecast-dev clang xvfb xauth
RELEASE_DIR := build/release
# The main job: the whole story game, from the main menu through the twelve quests to the
# end screen, played by the autoplayer on a fresh preference file.
PLAY_PREFS := build/play-prefs.json
PLAY_ARGS ?= story --autoplay --prefs $(PLAY_PREFS)

.PHONY: deps play test test-clang build-debug build-release build-clang bench shots clean

deps:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-clang: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# With a display the game opens its window and the autoplayer plays at real time; without one
# headless until the autoplayer has played the game through.
play: build-release
	@rm -f $(PLAY_PREFS)
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(RELEASE_DIR)/app/game $(PLAY_ARGS) --window; \
	else ./$(RELEASE_DIR)/app/game $(PLAY_ARGS); fi

test: build-debug
	ctest --preset debug -j $(JOBS)
	$(MAKE) build-release

test-clang: build-clang
	ctest --preset clang -j $(JOBS)

# One PNG of every screen of both games and a contact sheet of them all, in build/shots/.
shots: build-release
	./$(RELEASE_DIR)/app/gallery build/shots

bench: build-release
	for b in $(RELEASE_DIR)/bench/bench_*; do $$b; done

clean:
	rm -rf build
