// A library that carries nothing but its module resources.
