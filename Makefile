# Two entry points for a fresh Debian machine:
#   make play   installs what the game needs, builds it and runs its main job (in a window
#               when there is a display)
#   make test   installs, builds and runs every test (Debug, AddressSanitizer and
#               UndefinedBehaviorSanitizer), then builds the game and benchmarks in Release
JOBS ?= $(shell nproc)
DEBIAN_PACKAGES := cmake ninja-build g++ pkg-config libbullet-dev nlohmann-json3-dev libglm-dev \
                   googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
                   libsdl2-dev libgl-dev libopengl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri \
                   libstb-dev fonts-dejavu-core librecast-dev xvfb xauth
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
# The main job: the whole story game, from the main menu through the twelve quests to the
# end screen, played by the autoplayer on a fresh preference file.
PLAY_PREFS := build/play-prefs.json
PLAY_ARGS ?= story --autoplay --prefs $(PLAY_PREFS)

.PHONY: deps play test build-debug build-release bench shots clean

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
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-debug: deps
	cmake -S . -B $(DEBUG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON
	cmake --build $(DEBUG_DIR) -j $(JOBS)

# With a display the game opens its window and the autoplayer plays at real time; without one
# headless until the autoplayer has played the game through.
play: build-release
	@rm -f $(PLAY_PREFS)
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(RELEASE_DIR)/app/game $(PLAY_ARGS) --window; \
	else ./$(RELEASE_DIR)/app/game $(PLAY_ARGS); fi

test: build-debug
	cd $(DEBUG_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) build-release

# One PNG of every screen of both games and a contact sheet of them all, in build/shots/.
shots: build-release
	./$(RELEASE_DIR)/app/gallery build/shots

bench: build-release
	for b in $(RELEASE_DIR)/bench/bench_*; do $$b; done

clean:
	rm -rf build
