#pragma once
// Puts the calls library into the hooks of the layers below it: the call
// catalogue made with the city's generators, the calls read while the city
// loads, and the started-call list emptied at the end of a duty. Each hook
// wraps whatever was installed before it and passes every other step on, so
// the libraries that fill the same set-up in turn do not replace each other.
namespace CallsWiring {

void Install();

}  // namespace CallsWiring
