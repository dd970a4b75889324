// The one compiled file of the shared precompiled header's target.
