/*
 * When a pet's clip ends, AnimDone has PetAnimation disable both animators and queue the next
 * show, then flips the static turn number.
 */
#include "effects/PetAnimation.h"

#include "engine/anim/Animator.h"
#include "shell/services/RPlayer.h"

PetAnimation::PetAnimation() {
  expose("HidePet", &PetAnimation::HidePet);
  expose("ShowPetAnim", &PetAnimation::ShowPetAnim);
}

void PetAnimation::start() {
  obj = this;
  if (Pet_Two) Pet_Two->setEnabled(false);
}

void PetAnimation::HidePet() {
  if (Pet_One) Pet_One->setEnabled(false);
  if (Pet_Two) Pet_Two->setEnabled(false);
  invoke("ShowPetAnim", 4);
}

void PetAnimation::ShowPetAnim() {
  if (RPlayer* p = RPlayer::obj.get()) p->PlaySource3Clip(0, 1000, "");
  if (AfterAnimation::num == 1 && Pet_One) Pet_One->setEnabled(true);
  if (AfterAnimation::num == 2 && Pet_Two) Pet_Two->setEnabled(true);
}

AfterAnimation::AfterAnimation() { expose("AnimDone", &AfterAnimation::AnimDone); }

void AfterAnimation::AnimDone() {
  if (PetAnimation* pets = PetAnimation::obj.get()) pets->HidePet();
  // Flipping after HidePet still works, because ShowPetAnim reads num 4 s later: when pet 1
  // finishes, num becomes 2 and Pet_Two is enabled.
  if (num == 1)
    num = 2;
  else if (num == 2)
    num = 1;
}
