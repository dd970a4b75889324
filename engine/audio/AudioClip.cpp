/*
 * Decodes sound into mixer chunks while the device is open, and makes clips without a chunk while
 * it is closed. g_open, set by Audio::Open and cleared by Audio::Close, picks the path at the
 * moment a clip is made, so a clip made while closed stays silent after the device opens. Lengths
 * come from the byte count and the sample format, either the device's or the one in a WAV header.
 * Unload frees the chunk, and the destructor goes through it too.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/log/Log.h"

namespace engine {

namespace {
std::atomic<int> g_loaded{0};
bool g_open = false;

// Seconds of decoded samples in the device's format.
float ChunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (bytesPerSample <= 0) return 0;
    // At 44100 Hz, stereo and 16 bits, a second takes 176400 bytes, so 88200 bytes last 0.5 s.
    return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

// Seconds of a WAV file read through its header (no device needed); 0 for
// anything that is not a readable WAV. The reader takes ownership of `rw`.
float WavSeconds(SDL_RWops* rw) {
    if (!rw) return 0;
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &bytes)) return 0;
    // Only the size and the format are needed, so the samples go back at once.
    SDL_FreeWAV(buffer);
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format.format) / 8;
    if (format.freq <= 0 || format.channels == 0 || bytesPerSample <= 0) return 0;
    return static_cast<float>(bytes) / static_cast<float>(format.freq * format.channels * bytesPerSample);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds) {
    // The constructor is private and so out of reach of std::make_shared.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->length_ = std::max(0.0f, seconds);
    ++g_loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateFromSamples(std::string name, const std::int16_t* samples,
                                                        std::size_t frames, int rate, int channels) {
    // Zero frames with null samples are accepted and give a clip of length 0.
    if (rate <= 0 || channels <= 0 || channels > 8 || (frames > 0 && !samples)) {
        Log::Error("Unusable sound samples for " + name);
        return nullptr;
    }
    const std::size_t bytes = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    // SDL's conversion counts bytes in an int and the buffer below grows by len_mult; the eighth
    // leaves room for that. At 44100 Hz stereo it allows about 25 minutes.
    if (bytes > static_cast<std::size_t>(INT32_MAX / 8)) {
        Log::Error("Sound samples too long for " + name);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    // Stands as it is for a silent clip; a clip with a chunk is measured again below.
    clip->length_ = static_cast<float>(static_cast<double>(frames) / rate);
    int frequency = 0, deviceChannels = 0;
    Uint16 format = 0;
    if (g_open && frames > 0 && Mix_QuerySpec(&frequency, &format, &deviceChannels) != 0) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, format,
                              static_cast<Uint8>(deviceChannels), frequency) < 0) {
            Log::Error("Cannot convert the sound of " + clip->name + ": " + SDL_GetError());
            return nullptr;
        }
        cvt.len = static_cast<int>(bytes);
        // SDL converts in place, so the buffer must hold len * len_mult bytes, not just the source
        // samples.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))));
        if (!cvt.buf) return nullptr;
        std::memcpy(cvt.buf, samples, bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            SDL_free(cvt.buf);
            Log::Error("Cannot convert the sound of " + clip->name + ": " + SDL_GetError());
            return nullptr;
        }
        // The mixer frees an allocated chunk's buffer with SDL_free.
        auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (!chunk) {
            SDL_free(cvt.buf);
            return nullptr;
        }
        chunk->allocated = 1;
        chunk->abuf = cvt.buf;
        // len_cvt is the size after conversion: one second of mono at 22050 Hz, 44100 bytes,
        // becomes about 176400 on a 44100 Hz stereo 16-bit device.
        chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        chunk->volume = MIX_MAX_VOLUME;
        clip->chunk_ = chunk;
        clip->length_ = ChunkSeconds(chunk);
    }
    ++g_loaded;
    return clip;
}

AudioClip::~AudioClip() { Unload(); }

std::size_t AudioClip::bytes() const { return chunk_ ? static_cast<const Mix_Chunk*>(chunk_)->alen : 0; }

void AudioClip::Unload() {
    // Makes a second call do nothing, such as the destructor's after an explicit Unload.
    if (!loaded_) return;
    // SDL_mixer stops the channels still playing the chunk before it frees it.
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
    chunk_ = nullptr;
    loaded_ = false;
    --g_loaded;
}

int AudioClip::LoadedCount() { return g_loaded.load(); }

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read sound clip " + path);
        return nullptr;
    }
    if (!g_open) {
        // Silent stand-in: the file must at least be there and hold something.
        if (in.peek() == std::ifstream::traits_type::eof()) {
            Log::Error("Empty sound clip " + path);
            return nullptr;
        }
        auto clip = std::shared_ptr<AudioClip>(new AudioClip());
        // A file that is not a readable WAV still gives a clip here, of length 0.
        clip->length_ = WavSeconds(SDL_RWFromFile(path.c_str(), "rb"));
        ++g_loaded;
        return clip;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Error("Cannot decode sound clip " + path + ": " + Mix_GetError());
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->chunk_ = chunk;
    clip->length_ = ChunkSeconds(chunk);
    ++g_loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const void* data, std::size_t size, const std::string& label) {
    if (!data || size == 0) {
        Log::Error("Empty sound clip " + label);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    if (g_open) {
        SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
        // The 1 has the mixer close rw. The samples are decoded into the chunk, so `data` need
        // only live for this call.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("Cannot decode sound clip " + label + ": " + Mix_GetError());
            return nullptr;
        }
        clip->chunk_ = chunk;
        clip->length_ = ChunkSeconds(chunk);
    } else {
        clip->length_ = WavSeconds(SDL_RWFromConstMem(data, static_cast<int>(size)));
    }
    ++g_loaded;
    return clip;
}

bool Audio::Open() {
    // Repeated calls do not add up: a single Close shuts the device.
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, sounds are silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, sounds are silent: ") + Mix_GetError());
        // Undone here because Close does nothing while g_open is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // One-shots and AudioSource plays share these 16; with all of them busy a new play gets
    // channel -1 and is not heard.
    Mix_AllocateChannels(16);
    g_open = true;
    return true;
}

void Audio::Close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool Audio::IsOpen() { return g_open; }

void Audio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!g_open || !clip.chunk()) return;
    auto* chunk = static_cast<Mix_Chunk*>(clip.chunk());
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // A channel keeps the volume last set on it, so each play sets its own; 0.5 becomes 64 of 128.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine
