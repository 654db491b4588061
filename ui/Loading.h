#pragma once
// The start-up screen of the first scene. Once the player's consent is
// settled it runs the one fixed start-up sequence that fills every table and
// prepares the run before the lobby loads.

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Loading : public SingletonComponent<Loading> {
  TORVANE_COMPONENT(Loading)

  // The start-up sequence, in its fixed order. It runs once per start-up
  // screen: a second call does nothing and returns false, since filling the
  // tables again would free the records the game already holds. Also false,
  // reported and with nothing after the tables run (no save is read), when a
  // definition table refused: the program then stops.
  bool LoadingComplete();

 private:
  bool m_bCompleted = false;
  static const RegisterComponent<Loading> s_Registration;
};

}  // namespace torvane
