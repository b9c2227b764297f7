/* MaxAudio.dll has no code of its own: every export is forwarded to MaxAPI.dll. */
typedef int zon_max_audio_has_no_code;
