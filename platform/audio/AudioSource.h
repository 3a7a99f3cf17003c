#pragma once
// An audio source on a scene object. There is no sound output: plays go to the world's
// AudioLog. A disabled source, or one on an inactive object, plays nothing; disabling or
// hiding it stops what it plays. Clip times run in real (unscaled) time, as sound does,
// so a pause does not hold them.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  void Fields(FieldVisitor& v) override;

  // Plays the clip when the source is enabled (also when shown again).
  void OnEnable() override;
  void OnDisable() override;

  std::string clip;  // a clip name; empty plays nothing
  float volume = 1;  // 0 to 1
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;  // plays, but is heard at volume 0

  // Starts the clip from its beginning; a clip that does not loop ends after its length.
  void play();
  void stop();
  bool isPlaying() const;
  // Plays a clip once over whatever plays, at volume x volumeScale; neither `clip` nor
  // isPlaying changes.
  void playOneShot(std::string_view oneShotClip, float volumeScale = 1);

 private:
  float heardVolume(float scale) const;

  bool playing_ = false;
  double startedAt_ = 0;  // unscaled seconds
  float length_ = 0;
};

}  // namespace engine
