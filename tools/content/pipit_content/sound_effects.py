"""The short effects made with sox's synthesizer: the button click, a cover's soft tap, the balloon's "blink", a pop, and silence."""

from pathlib import Path

from .tool_runner import ToolRunner

# clip id: (channels the synth makes, one tone each; the finisher mixes them to one), sox arguments.
RECIPES = {
    "sfx/click": (1, ["synth", "0.05", "sine", "1400-600", "fade", "p", "0.002", "0.05", "0.045"]),
    "sfx/blink": (2, ["synth", "0.35", "sine", "660-1760", "sine", "1320-3520",
                      "tremolo", "18", "50", "fade", "q", "0.01", "0.35", "0.2"]),
    # A cover's answer to a tap: low, short and soft, so that it says "wait" and never talks over speech.
    "sfx/tap": (1, ["synth", "0.09", "sine", "520-360", "fade", "p", "0.005", "0.09", "0.07"]),
    "sfx/pop": (2, ["synth", "0.12", "pinknoise", "sine", "180-50",
                    "lowpass", "3000", "fade", "p", "0.001", "0.12", "0.11"]),
}
# A silent clip for bank records that only hold a place; it is not normalised (there is nothing to hear).
SILENCE = "sfx/silence"
SILENCE_ARGS = ["trim", "0", "0.05"]


class SoundEffects:
    @staticmethod
    def clips():
        return list(RECIPES) + [SILENCE]

    @staticmethod
    def recipe(clip):
        return RECIPES.get(clip, (1, SILENCE_ARGS))

    @staticmethod
    def make(clip, finisher, target, rate):
        """Writes the effect `clip` to `target` (.ogg)."""
        channels, args = SoundEffects.recipe(clip)
        if clip == SILENCE:
            ToolRunner.run(["sox", "-n", "-r", str(rate), "-c", "1", "-C", "4", str(target)] + args, clip)
            return
        wav = Path(target).with_suffix(".raw.wav")
        ToolRunner.run(["sox", "-n", "-r", str(rate), "-c", str(channels), str(wav)] + args, clip)
        finisher.finish(wav, target, clip, trim=False)
        wav.unlink()
