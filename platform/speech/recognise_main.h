// `recognise --dict FILE (--gram FILE... | --lm FILE) [--am DIR] [--threshold X] WAV...`:
// runs each WAV through the speech extension and prints, per WAV (and per
// grammar), the result-type event and its text.
#pragma once

namespace platform {

int recognise_main(int argc, char** argv);

}  // namespace platform
