// device tests follow
